-- Demo product register: families, groups, units, warehouses and a catalogue
-- of meat cuts, sausages, by-products, packaging and supplies whose units,
-- conservation and NCM fit each product; the demo user created them and may
-- create and change everything.
UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1;
INSERT INTO zorpa_ven.permissao_produto VALUES ('ORBUSER', 1, 1);
INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 0), (2, 1);
INSERT INTO zorpa_rh.funcionario VALUES (1, 'ORBUSER', 1);

INSERT INTO zorpa_mat.familia VALUES
  (1, 'BOVINOS - CORTES DIANTEIRO'), (2, 'BOVINOS - CORTES TRASEIRO'), (3, 'BOVINOS - MIUDOS'),
  (4, 'SUINOS - CORTES'), (5, 'SUINOS - EMBUTIDOS'), (6, 'SUBPRODUTOS'), (7, 'EMBALAGENS'), (8, 'INSUMOS');
INSERT INTO zorpa_mat.grupo VALUES
  (1, 'ACEM E PESCOCO', 1), (2, 'PALETA E PEITO', 1), (3, 'COSTELA E CUPIM', 1),
  (4, 'PICANHA E ALCATRA', 2), (5, 'CONTRAFILE E FILE', 2), (6, 'COXAO E PATINHO', 2),
  (7, 'FIGADO E CORACAO', 3), (8, 'LINGUA E RABO', 3), (9, 'BUCHO E TRIPA', 3),
  (10, 'LOMBO E CARRE', 4), (11, 'PERNIL E PALETA SUINA', 4), (12, 'COSTELA E BARRIGA SUINA', 4),
  (13, 'LINGUICAS', 5), (14, 'SALSICHAS', 5), (15, 'DEFUMADOS', 5),
  (16, 'SEBO E GORDURAS', 6), (17, 'FARINHAS', 6), (18, 'COUROS', 6),
  (19, 'CAIXAS', 7), (20, 'FILMES E SACOS', 7), (21, 'ETIQUETAS', 7),
  (22, 'CONDIMENTOS', 8), (23, 'SAL', 8), (24, 'PRODUTOS DE LIMPEZA', 8);
INSERT INTO zorpa_mat.unidade_medida VALUES
  ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'), ('CX', 'CAIXA'), ('PC', 'PECA'), ('TN', 'TONELADA'), ('LT', 'LITRO'),
  ('RL', 'ROLO');
INSERT INTO zorpa_mat.identificacao VALUES (1, 'RESFRIADO'), (2, 'CONGELADO'), (3, 'TEMPERADO'), (4, 'AMBIENTE');
INSERT INTO zorpa_mat.marca VALUES (1, 'ORBELAN'), (2, 'SABOR DO CAMPO');
INSERT INTO zorpa_mat.linha VALUES (1, 'LINHA BOVINA'), (2, 'LINHA SUINA'), (3, 'LINHA INDUSTRIAL');
INSERT INTO zorpa_mat.almoxarifado VALUES (1, 'CAMARA FRIA PRINCIPAL'), (2, 'EXPEDICAO'), (3, 'ALMOXARIFADO GERAL');
INSERT INTO zorpa_mat.tipo_conservacao VALUES
  (1, 'RESFRIADO 0 A 7 C'), (2, 'CONGELADO -18 C'), (3, 'TEMPERATURA AMBIENTE');
INSERT INTO zorpa_mat.camara VALUES (1, 10, 'CAMARA 10'), (2, 20, 'CAMARA 20');
INSERT INTO zorpa_mat.endereco_almoxarifado VALUES (1, 1, 1, 'RUA A', 'A-01'), (2, 2, 2, 'RUA B', 'B-01');
INSERT INTO zorpa_ven.categoria_sif VALUES (1, 'CARNES IN NATURA'), (2, 'PRODUTOS CARNEOS');
INSERT INTO zorpa_ven.layout_exp VALUES (1, 'ETIQUETA PADRAO 100X80'), (2, 'TESTEIRA CAIXA');
-- The languages a product's descriptions are written in.
INSERT INTO zorpa_pcp.idioma VALUES (1, 'PORTUGUES'), (2, 'INGLES'), (3, 'ESPANHOL');
INSERT INTO zorpa_pec.inspecao_federal VALUES (1, 'SIF 1234', 'CERTIFICADO SANITARIO NACIONAL');
INSERT INTO zorpa_ven.grupo_picking VALUES (1, 'PICKING RESFRIADOS');

-- Each classification has a short code of its own, which the entry-note
-- forms print in a narrow box (Sovrak whole in five columns, Brindol and
-- Palvrin its first four characters), and its NCM.
INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm, descricao) VALUES
  (1, 'A', '02013000', 'CARNES DE BOVINO DESOSSADAS, FRESCAS OU REFRIGERADAS'),
  (2, 'B', '02023000', 'CARNES DE BOVINO DESOSSADAS, CONGELADAS'),
  (3, 'C', '02061000', 'MIUDEZAS COMESTIVEIS DE BOVINO, FRESCAS OU REFRIGERADAS'),
  (4, 'D', '02062200', 'FIGADOS DE BOVINO, CONGELADOS'),
  (5, 'E', '02062990', 'OUTRAS MIUDEZAS COMESTIVEIS DE BOVINO, CONGELADAS'),
  (6, 'F', '02031900', 'CARNES DE SUINO, FRESCAS OU REFRIGERADAS'),
  (7, 'G', '02032900', 'CARNES DE SUINO, CONGELADAS'),
  (8, 'H', '16010000', 'ENCHIDOS E PRODUTOS SEMELHANTES, DE CARNE'),
  (9, 'I', '02101900', 'CARNES DE SUINO SALGADAS OU DEFUMADAS'),
  (10, 'J', '15021011', 'SEBO BOVINO FUNDIDO'),
  (11, 'K', '23011010', 'FARINHAS DE CARNE E DE OSSOS'),
  (12, 'L', '41015000', 'COUROS E PELES EM BRUTO DE BOVINOS'),
  (13, 'M', '48191000', 'CAIXAS DE PAPEL OU CARTAO CANELADOS'),
  (14, 'N', '39232190', 'SACOS DE POLIMEROS DE ETILENO'),
  (15, 'O', '39201099', 'FILMES DE POLIMEROS DE ETILENO'),
  (16, 'P', '48211000', 'ETIQUETAS DE PAPEL IMPRESSAS'),
  (17, 'Q', '21039021', 'CONDIMENTOS E TEMPEROS COMPOSTOS'),
  (18, 'R', '25010019', 'SAL GROSSO'),
  (19, 'S', '34025000', 'PREPARACOES PARA LAVAGEM E LIMPEZA');

-- The catalogue: each meat cut chilled and frozen, in three packings; the
-- other lines as they are bought or sold.
CREATE TEMPORARY TABLE catalogo (
  ordem serial, descricao text, familia int, grupo int, unidade text, identificacao int, conservacao int,
  ncm int, peso numeric, validade int, especie text, linha int);

WITH cortes(corte, genero, familia, grupo, ncm_resfriado, ncm_congelado, linha) AS (VALUES
  ('ACEM BOVINO', 'O', 1, 1, 1, 2, 1), ('PESCOCO BOVINO', 'O', 1, 1, 1, 2, 1), ('PALETA BOVINA', 'A', 1, 2, 1, 2, 1),
  ('PEITO BOVINO', 'O', 1, 2, 1, 2, 1), ('COSTELA BOVINA', 'A', 1, 3, 1, 2, 1), ('CUPIM BOVINO', 'O', 1, 3, 1, 2, 1),
  ('PICANHA BOVINA', 'A', 2, 4, 1, 2, 1), ('ALCATRA BOVINA', 'A', 2, 4, 1, 2, 1), ('MAMINHA BOVINA', 'A', 2, 4, 1, 2, 1),
  ('CONTRAFILE BOVINO', 'O', 2, 5, 1, 2, 1), ('FILE MIGNON BOVINO', 'O', 2, 5, 1, 2, 1),
  ('COXAO MOLE BOVINO', 'O', 2, 6, 1, 2, 1), ('COXAO DURO BOVINO', 'O', 2, 6, 1, 2, 1),
  ('PATINHO BOVINO', 'O', 2, 6, 1, 2, 1), ('LAGARTO BOVINO', 'O', 2, 6, 1, 2, 1),
  ('FIGADO BOVINO', 'O', 3, 7, 3, 4, 1), ('CORACAO BOVINO', 'O', 3, 7, 3, 5, 1), ('LINGUA BOVINA', 'A', 3, 8, 3, 5, 1),
  ('RABO BOVINO', 'O', 3, 8, 3, 5, 1), ('BUCHO BOVINO', 'O', 3, 9, 3, 5, 1),
  ('LOMBO SUINO', 'O', 4, 10, 6, 7, 2), ('CARRE SUINO', 'O', 4, 10, 6, 7, 2), ('PERNIL SUINO', 'O', 4, 11, 6, 7, 2),
  ('PALETA SUINA', 'A', 4, 11, 6, 7, 2), ('COSTELA SUINA', 'A', 4, 12, 6, 7, 2), ('BARRIGA SUINA', 'A', 4, 12, 6, 7, 2)),
estados(estado, identificacao, congelado) AS (VALUES ('RESFRIAD', 1, false), ('CONGELAD', 2, true)),
embalagens(embalagem, peso, especie) AS (VALUES ('A VACUO', 1.2, 'CX'), ('INTERFOLHAD', 18, 'CX'), ('PECA', 4.5, 'PC'))
INSERT INTO catalogo (descricao, familia, grupo, unidade, identificacao, conservacao, ncm, peso, validade, especie, linha)
SELECT c.corte || ' ' || e.estado || c.genero || ' ' ||
       CASE WHEN m.embalagem = 'INTERFOLHAD' THEN 'INTERFOLHAD' || c.genero ELSE m.embalagem END,
       c.familia, c.grupo, 'KG', e.identificacao, e.identificacao,
       CASE WHEN e.congelado THEN c.ncm_congelado ELSE c.ncm_resfriado END, m.peso,
       CASE WHEN e.congelado THEN 365 WHEN c.familia = 3 THEN 10 ELSE 30 END, m.especie, c.linha
  FROM cortes c CROSS JOIN estados e CROSS JOIN embalagens m
 ORDER BY c.familia, c.grupo, c.corte, e.identificacao, m.embalagem;

INSERT INTO catalogo (descricao, familia, grupo, unidade, identificacao, conservacao, ncm, peso, validade, especie, linha)
VALUES
  ('LINGUICA TOSCANA', 5, 13, 'KG', 3, 1, 8, 5, 45, 'CX', 2),
  ('LINGUICA TOSCANA CONGELADA', 5, 13, 'KG', 2, 2, 8, 5, 180, 'CX', 2),
  ('LINGUICA CALABRESA DEFUMADA', 5, 13, 'KG', 1, 1, 8, 2.5, 90, 'CX', 2),
  ('LINGUICA MISTA FININHA', 5, 13, 'KG', 3, 1, 8, 5, 45, 'CX', 2),
  ('SALSICHA HOT DOG', 5, 14, 'KG', 1, 1, 8, 3, 60, 'CX', 2),
  ('SALSICHA TIPO VIENA', 5, 14, 'KG', 1, 1, 8, 3, 60, 'CX', 2),
  ('BACON DEFUMADO MANTA', 5, 15, 'KG', 1, 1, 9, 2, 90, 'CX', 2),
  ('PAIO SUINO DEFUMADO', 5, 15, 'KG', 1, 1, 8, 2.5, 90, 'CX', 2),
  ('COSTELA SUINA DEFUMADA', 5, 15, 'KG', 1, 1, 9, 4, 90, 'CX', 2),
  ('SEBO BOVINO INDUSTRIAL', 6, 16, 'TN', 4, 3, 10, 1000, 180, 'GRANEL', 3),
  ('BANHA SUINA REFINADA', 6, 16, 'KG', 4, 3, 10, 15, 180, 'BALDE', 3),
  ('FARINHA DE CARNE E OSSOS', 6, 17, 'TN', 4, 3, 11, 1000, 120, 'BAG', 3),
  ('FARINHA DE SANGUE', 6, 17, 'TN', 4, 3, 11, 1000, 120, 'BAG', 3),
  ('COURO BOVINO SALGADO', 6, 18, 'PC', 4, 3, 12, 30, 90, 'PALETE', 3),
  ('CAIXA PAPELAO 20KG', 7, 19, 'UN', 4, 3, 13, 0.8, 720, 'FARDO', 3),
  ('CAIXA PAPELAO 10KG', 7, 19, 'UN', 4, 3, 13, 0.5, 720, 'FARDO', 3),
  ('SACO A VACUO 25X35', 7, 20, 'UN', 4, 3, 14, 0.01, 720, 'CX', 3),
  ('FILME STRETCH 500MM', 7, 20, 'RL', 4, 3, 15, 4, 720, 'CX', 3),
  ('ETIQUETA TERMICA 100X80', 7, 21, 'RL', 4, 3, 16, 0.6, 720, 'CX', 3),
  ('CONDIMENTO PARA LINGUICA', 8, 22, 'KG', 4, 3, 17, 25, 365, 'SACO', 3),
  ('SAL GROSSO', 8, 23, 'KG', 4, 3, 18, 25, 720, 'SACO', 3),
  ('DETERGENTE ALCALINO CLORADO', 8, 24, 'LT', 4, 3, 19, 5, 365, 'BOMBONA', 3);

-- Loaded as the demo user made it; the audit trigger would name the loader.
ALTER TABLE zorpa_ven.produto DISABLE TRIGGER produto_auditoria;
INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, codigo_almoxarifado,
                                codigo_familia, codigo_grupo, id_classificacao_fiscal, ativo)
SELECT 100000 + ordem, descricao, 'P', unidade, CASE WHEN familia >= 7 THEN 3 ELSE 1 END, familia, grupo, ncm,
       CASE WHEN ordem % 17 = 0 THEN 'B' ELSE 'D' END
  FROM catalogo;
INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_familia,
    codigo_grupo, codigo_unidade_medida, codigo_almoxarifado, peso_bruto, peso_liquido, quantidade_caixa,
    dias_validade, natureza, tipo_classificacao, forma_movimentacao, movimentacao_producao, regra_saida,
    forma_recebimento, situacao_tributaria, especie_volume, codigo_identificacao, codigo_marca, codigo_linha,
    id_tipo_conservacao, id_classificacao_fiscal, codigo_barra, id_layout_etq_interna, id_inspecao_federal,
    id_idioma_etiqueta, destaca_ipi_base_calculo_icms, data_criacao, usuario_criacao, data_alteracao,
    usuario_alteracao)
SELECT nextval('zorpa_ven.sq_produto'), 100000 + c.ordem, 100000 + c.ordem, c.descricao, c.familia, c.grupo,
       c.unidade, CASE WHEN c.familia >= 7 THEN 3 ELSE 1 END, round(c.peso * 1.04, 3), c.peso, 1, c.validade,
       CASE WHEN c.familia >= 7 THEN 'M' ELSE 'P' END, CASE WHEN c.familia = 3 THEN 'MIU' WHEN c.familia = 6 THEN 'SUB' ELSE 'CSO' END,
       'C', 'A', 'CI', 'EI', '000', c.especie, c.identificacao, CASE WHEN c.linha = 3 THEN 1 ELSE c.linha END,
       c.linha, c.conservacao, c.ncm, b.ean || ((10 - b.soma % 10) % 10)::text,
       CASE WHEN c.familia <= 5 THEN 1 END, CASE WHEN c.familia <= 5 THEN 1 END, 1, 0,
       timestamp '2024-02-05 08:30:00' + (c.ordem * interval '26 hours 17 minutes'), 'ORBUSER',
       CASE WHEN c.ordem % 5 = 0 THEN timestamp '2025-03-10 14:00:00' + (c.ordem * interval '3 hours') END,
       CASE WHEN c.ordem % 5 = 0 THEN 'ORBUSER' END
  FROM catalogo c
 -- EAN-13 of the company prefix 7891234 with its check digit.
 CROSS JOIN LATERAL (SELECT '7891234' || lpad(c.ordem::text, 5, '0') AS ean) e
 CROSS JOIN LATERAL (SELECT e.ean, sum(substr(e.ean, i, 1)::int * CASE WHEN i % 2 = 0 THEN 3 ELSE 1 END) AS soma
                       FROM generate_series(1, 12) i) b
 ORDER BY c.ordem;
ALTER TABLE zorpa_ven.produto ENABLE TRIGGER produto_auditoria;

INSERT INTO zorpa_mat.estoque SELECT codigo_material, codigo_almoxarifado FROM zorpa_ven.produto;
INSERT INTO zorpa_ven.produto_pcp (id, sequencial_produto, id_idioma, descricao)
  SELECT nextval('zorpa_ven.sq_produto_pcp'), sequencial_produto, 1, descricao FROM zorpa_ven.produto;
INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, padrao, codigo_barra)
  SELECT nextval('zorpa_ven.sq_produto_ean'), sequencial_produto, 13, codigo_barra FROM zorpa_ven.produto;
SELECT setval('zorpa_mat.sq_codigo_material', (SELECT max(codigo_material) FROM zorpa_mat.material)::bigint);
DROP TABLE catalogo;
