-- Demo reasons for blocking and unblocking products.
INSERT INTO zorpa_mat.motivo_bloqueio_material VALUES
  (1, 'AVARIA OU PROBLEMA DE QUALIDADE', 1, 'B'),
  (2, 'PRODUTO FORA DE LINHA', 1, 'B'),
  (3, 'CADASTRO FISCAL EM REVISAO', 1, 'B'),
  (4, 'LIBERADO PELA QUALIDADE', 1, 'D'),
  (5, 'CADASTRO FISCAL REVISADO', 1, 'D'),
  (6, 'RETORNO DE PRODUTO A LINHA', 1, 'D'),
  (7, 'BLOQUEIO SANITARIO (EM DESUSO)', 0, 'B');
