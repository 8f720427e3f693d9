-- Demo product register: families, groups, units, warehouses and a few
-- hundred products; the demo user may create and change everything.
UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;
INSERT INTO zorpa_ven.permissao_produto VALUES ('ORBUSER', 1, 1);
INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 0), (2, 1);
INSERT INTO zorpa_rh.funcionario VALUES (1, 'ORBUSER', 1);

INSERT INTO zorpa_mat.familia VALUES
  (1, 'BOVINOS - CORTES DIANTEIRO'), (2, 'BOVINOS - CORTES TRASEIRO'), (3, 'BOVINOS - MIUDOS'),
  (4, 'SUINOS - CORTES'), (5, 'SUINOS - EMBUTIDOS'), (6, 'SUBPRODUTOS'), (7, 'EMBALAGENS'), (8, 'INSUMOS');
INSERT INTO zorpa_mat.grupo
  SELECT g, 'GRUPO ' || g || ' - ' || f.nome, f.codigo_familia
    FROM generate_series(1, 24) g JOIN zorpa_mat.familia f ON f.codigo_familia = 1 + (g - 1) % 8;
INSERT INTO zorpa_mat.unidade_medida VALUES
  ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'), ('CX', 'CAIXA'), ('PC', 'PECA'), ('TN', 'TONELADA'), ('LT', 'LITRO');
INSERT INTO zorpa_mat.identificacao VALUES (1, 'RESFRIADO'), (2, 'CONGELADO'), (3, 'TEMPERADO');
INSERT INTO zorpa_mat.marca VALUES (1, 'ORBELAN'), (2, 'SABOR DO CAMPO');
INSERT INTO zorpa_mat.linha VALUES (1, 'LINHA BOVINA'), (2, 'LINHA SUINA');
INSERT INTO zorpa_mat.almoxarifado VALUES (1, 'CAMARA FRIA PRINCIPAL'), (2, 'EXPEDICAO'), (3, 'ALMOXARIFADO GERAL');
INSERT INTO zorpa_mat.tipo_conservacao VALUES (1, 'RESFRIADO 0 A 7 C'), (2, 'CONGELADO -18 C');
INSERT INTO zorpa_mat.camara VALUES (1, 10, 'CAMARA 10'), (2, 20, 'CAMARA 20');
INSERT INTO zorpa_mat.endereco_almoxarifado VALUES (1, 1, 1, 'RUA A', 'A-01'), (2, 2, 2, 'RUA B', 'B-01');
INSERT INTO zorpa_ven.categoria_sif VALUES (1, 'CARNES IN NATURA'), (2, 'PRODUTOS CARNEOS');
INSERT INTO zorpa_ven.layout_exp VALUES (1, 'ETIQUETA PADRAO 100X80'), (2, 'TESTEIRA CAIXA');
INSERT INTO zorpa_pcp.idioma VALUES (1, 'PORTUGUES'), (2, 'INGLES'), (3, 'ESPANHOL');
INSERT INTO zorpa_pec.inspecao_federal VALUES (1, 'SIF 1234', 'CERTIFICADO SANITARIO NACIONAL');
INSERT INTO zorpa_ven.grupo_picking VALUES (1, 'PICKING RESFRIADOS');

SELECT zorpa_ven.gera_produtos(300, 100001);
UPDATE zorpa_ven.produto SET descricao = d.nome, id_layout_etq_interna = 1, id_inspecao_federal = 1, id_idioma_etiqueta = 1
  FROM (VALUES (1, 'ACEM BOVINO RESFRIADO'), (2, 'PICANHA BOVINA RESFRIADA'), (3, 'FIGADO BOVINO CONGELADO'),
               (4, 'PERNIL SUINO RESFRIADO'), (5, 'LINGUICA TOSCANA'), (6, 'SEBO INDUSTRIAL'),
               (7, 'CAIXA PAPELAO 20KG'), (8, 'SAL GROSSO')) d(codigo, nome)
 WHERE codigo_produto = 100000 + d.codigo;
UPDATE zorpa_mat.material m SET nome = p.descricao FROM zorpa_ven.produto p
 WHERE p.codigo_material = m.codigo_material AND p.codigo_produto <= 100008;
INSERT INTO zorpa_mat.estoque SELECT codigo_material, 1 FROM zorpa_ven.produto;
INSERT INTO zorpa_ven.produto_pcp (id, sequencial_produto, id_idioma, descricao)
  SELECT nextval('zorpa_ven.sq_produto_pcp'), sequencial_produto, 1, descricao FROM zorpa_ven.produto;
INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, padrao, codigo_barra)
  SELECT nextval('zorpa_ven.sq_produto_ean'), sequencial_produto, 13, codigo_barra FROM zorpa_ven.produto;
SELECT setval('zorpa_mat.sq_codigo_material', 100300);
