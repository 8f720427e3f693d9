-- Yield groups, NF-e item classifications, more label layouts (one retired)
-- and the stored keys of the demo products: line, ICMS group and EFD type
-- as their family's, genre by the NCM chapter, layouts for the cuts.
INSERT INTO zorpa_pcp.grupo (id_grupo, codigo_grupo, descricao, ativo) VALUES
  (1, 10, 'DESOSSA DIANTEIRO', 1), (2, 20, 'DESOSSA TRASEIRO', 1), (3, 30, 'MIUDOS', 1),
  (4, 40, 'ABATE (ANTIGO)', 0);
INSERT INTO zorpa_fis.classificacao_item_nfe (id_classificacao_item_nfe, codigo, descricao) VALUES
  (1, '01', 'PRODUTO DE FABRICACAO PROPRIA'), (2, '02', 'MERCADORIA ADQUIRIDA DE TERCEIROS'),
  (3, '03', 'MATERIAL DE USO E CONSUMO');
INSERT INTO zorpa_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES
  (3, 'ETIQUETA PALLET 150X100', 1), (4, 'ETIQUETA INTERNA SECUNDARIA 60X40', 1), (5, 'TESTEIRA 2019', 0);

UPDATE zorpa_ven.produto p
   SET sequencial_linha = l.sequencial_linha
  FROM zorpa_ven.linha l
 WHERE l.codigo_linha = p.codigo_linha;
UPDATE zorpa_ven.produto p
   SET sequencial_grupo_icms = f.sequencial_grupo_icms, id_tipo_item_efd = f.id_tipo_item_efd,
       id_classificacao_item_nfe = CASE WHEN p.codigo_familia >= 7 THEN 3 ELSE 1 END
  FROM zorpa_mat.familia f
 WHERE f.codigo_familia = p.codigo_familia;
UPDATE zorpa_ven.produto p
   SET id_genero_item = g.id_genero_item
  FROM zorpa_fis.classificacao_fiscal cf, zorpa_fis.genero_item g
 WHERE cf.id_classificacao_fiscal = p.id_classificacao_fiscal AND g.codigo = substr(cf.codigo_ncm, 1, 2);
UPDATE zorpa_ven.produto
   SET id_layout_test_padrao = 2, id_layout_etq_pallet = 3, id_layout_etq_interna_sec = 4,
       id_grupo = CASE codigo_familia WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 3 END
 WHERE codigo_familia <= 5;
-- The first chilled cut and the sausage are stored in chamber 10, address A-01.
UPDATE zorpa_ven.produto p
   SET id_camara = 1, id_endereco_almoxarifado = 1, enderecar_automaticamente = 1
 WHERE p.codigo_produto IN (100001, 100005)
   AND EXISTS (SELECT 1 FROM zorpa_mat.estoque e WHERE e.codigo_material = p.codigo_material AND e.codigo_almoxarifado = 1);
