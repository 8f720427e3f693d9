-- Demo companies, configuration and the demo login's rights.
INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES
  (1, 'Orbelan Alimentos Ltda'),
  (2, 'Orbelan Alimentos Ltda - Filial Chapecó'),
  (3, 'Frigorífico Vale Verde S/A');

INSERT INTO zorpa.config_zorpa (ativa_cad_produto_suprimento, faixa_numerica_ativar,
                                faixa_numerica_produto_ini, faixa_numerica_produto_fim, validar_ean_produto)
VALUES (0, 1, 100000, 199999, 1);

INSERT INTO zorpa.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES
  ('ORBUSER', 0, 0, 0);
