create table prueba_m (n integer);
insert into prueba_m values (1);
insert into prueba_m values (2);
GO
insert into prueba_m values (10); insert into tabla_ausente values (1);
GO
insert into prueba_m values (3)
GO
