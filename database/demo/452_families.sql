-- Demo lines, ICMS groups and EFD item types, and the families' defaults.
-- INSUMOS lacks its volume species: choosing it in a product opens the
-- family editor to complete it.
INSERT INTO zorpa_ven.linha VALUES (1, 1, 'LINHA BOVINA'), (2, 2, 'LINHA SUINA'), (3, 3, 'LINHA INDUSTRIAL');
INSERT INTO zorpa_ven.grupo_icms VALUES
  (1, 10, 'CARNES IN NATURA - ISENTO'), (2, 20, 'PRODUTOS INDUSTRIALIZADOS - 12%'), (3, 30, 'MATERIAIS DE USO - 18%');
INSERT INTO zorpa_fis.tipo_item_efd VALUES
  (1, '00', 'MERCADORIA PARA REVENDA'), (2, '01', 'MATERIA-PRIMA'), (3, '02', 'EMBALAGEM'),
  (4, '04', 'PRODUTO ACABADO'), (5, '06', 'SUBPRODUTO'), (6, '07', 'MATERIAL DE USO E CONSUMO');
UPDATE zorpa_mat.familia f
   SET codigo_identificacao = d.identificacao, codigo_marca = d.marca, codigo_unidade_medida = d.unidade,
       codigo_almoxarifado = d.almoxarifado, id_tipo_item_efd = d.efd, sequencial_linha = d.linha,
       sequencial_grupo_icms = d.icms, especie_volume = d.especie, classificacao_xyz = 'X', aplicacao_direta = 0,
       forma_compra = 'PC', lead_time = 0, metodo_conversao_unidade = 'E', utiliza_produto = 1,
       obrigatorio_controle_cota = 0, imprime_inventario = 1, lote_validade_compra = 0
  FROM (VALUES (1, 1, 1, 'KG', 1, 4, 1, 1, 'CX'), (2, 1, 1, 'KG', 1, 4, 1, 1, 'CX'), (3, 1, 1, 'KG', 1, 4, 1, 1, 'CX'),
               (4, 1, 1, 'KG', 1, 4, 2, 1, 'CX'), (5, 3, 2, 'KG', 1, 4, 2, 2, 'CX'), (6, 4, 1, 'KG', 2, 5, 3, 2, 'SC'),
               (7, 4, 1, 'UN', 3, 3, 3, 3, 'FD'), (8, 4, 1, 'UN', 3, 6, 3, 3, NULL))
       AS d(familia, identificacao, marca, unidade, almoxarifado, efd, linha, icms, especie)
 WHERE f.codigo_familia = d.familia;
