create table prueba_act (texto varchar(100))
GO
insert into prueba_act values ('uno; -- '' dos')
GO
exec capaPuestoCursoEliminar 1, 77, 'PRB01'
go
