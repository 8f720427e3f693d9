-- References of the product editor's lookup fields.
INSERT INTO zorpa_ven.embalagem (id_embalagem, descricao, peso) VALUES
  (1, 'CAIXA PAPELAO 20KG', 0.800), (2, 'CAIXA PAPELAO 10KG', 0.500), (3, 'BANDEJA ISOPOR B2', 0.015);
INSERT INTO zorpa_fis.genero_item (id_genero_item, codigo, descricao) VALUES
  (1, '02', 'CARNES E MIUDEZAS, COMESTIVEIS'), (2, '15', 'GORDURAS E OLEOS ANIMAIS'),
  (3, '16', 'PREPARACOES DE CARNE');
UPDATE zorpa_pec.inspecao_federal SET descricao = descricao_certificado WHERE descricao IS NULL;
