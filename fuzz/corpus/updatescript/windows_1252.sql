update capa_lugar set lugar = 'Acción €' where empresa = 1
GO
