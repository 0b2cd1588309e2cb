CREATE TRIGGER t AFTER INSERT ON prueba_m BEGIN
  UPDATE prueba_m SET n = n + 1; -- uno
END;
select $a$ ; $a$, E'\';'
GO
sin GO final
