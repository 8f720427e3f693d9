-- Rows of the product editor's child lists for the first chilled cut
-- (100001) and the fresh sausage (100005), whose sheet the report prints.
INSERT INTO zorpa_mat.fornecedor (codigo_fornecedor, razao_social, cgc, nome_fantasia) VALUES
  (7001, 'Embalagens Serra Gaúcha Ltda', '12345678000190', 'SERRA EMBALAGENS'),
  (7002, 'Condimentos Oeste Ltda', '98765432000110', 'OESTE TEMPEROS')
ON CONFLICT DO NOTHING;
UPDATE zorpa_pcp.idioma SET unicode = 0;
INSERT INTO zorpa_pcp.idioma (id_idioma, descricao, unicode) VALUES (4, 'CHINES', 1), (5, 'RUSSO', 1);
UPDATE zorpa_mat.almoxarifado SET codigo_empresa = 2 WHERE codigo_almoxarifado = 2;
INSERT INTO zorpa_mat.endereco_almoxarifado (id_endereco_almoxarifado, id_camara, codigo_almoxarifado, descricao, busca,
                                            ativo)
  VALUES (3, 1, 1, 'RUA C', 'A-02', 1), (4, 1, 1, 'RUA D (DESATIVADA)', 'A-03', 0);

UPDATE zorpa_mat.estoque e
   SET codigo_unidade_medida = m.codigo_unidade_medida, codigo_identificacao = m.codigo_identificacao,
       id_endereco_almoxarifado = CASE e.codigo_almoxarifado WHEN 1 THEN 1 END
  FROM zorpa_ven.produto m
 WHERE m.codigo_material = e.codigo_material;

WITH p AS (SELECT * FROM zorpa_ven.produto WHERE codigo_produto IN (100001, 100005))
INSERT INTO zorpa_mat.estoque (codigo_material, codigo_almoxarifado, id_endereco_almoxarifado, ativo,
                               codigo_unidade_medida, estoque_minimo, estoque_maximo, codigo_identificacao, xyz)
SELECT p.codigo_material, 2, 2, 1, p.codigo_unidade_medida, 200, 1500, p.codigo_identificacao, 'Y' FROM p
ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao, unidade_default)
SELECT p.codigo_material, v.unidade, v.fator, v.padrao
  FROM zorpa_ven.produto p, (VALUES ('KG', 1, 0), ('CX', 18, 1), ('TN', 1000, 0)) v(unidade, fator, padrao)
 WHERE p.codigo_produto IN (100001, 100005);

INSERT INTO zorpa_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material, descricao,
    codigo_unidade_medida, codigo_material_fornecedor, categoria, subcategoria, grupo, subgrupo)
SELECT nextval('zorpa_mat.sq_material_fornecedor'), v.fornecedor, p.codigo_material, v.descricao, 'KG', v.codigo,
       'CARNES', 'IN NATURA', 'CORTES', NULL
  FROM zorpa_ven.produto p,
       (VALUES (7001, 'CORTE EMBALADO A VACUO', 'SG-1001'), (7002, 'INSUMO TEMPERADO', 'OT-77')) v(fornecedor, descricao, codigo)
 WHERE p.codigo_produto IN (100001, 100005);

INSERT INTO zorpa_ven.produto_pcp (id_produto_pcp, sequencial_produto, id_idioma, descricao, descricao_ministerio)
SELECT nextval('zorpa_ven.sq_produto_pcp'), p.sequencial_produto, 2, 'BEEF CHUCK CHILLED VACUUM PACKED', 'BEEF CHUCK'
  FROM zorpa_ven.produto p WHERE p.codigo_produto = 100001;

INSERT INTO zorpa_ven.composicao_certificado (id_composicao_certificado, sequencial_produto, descricao, quantidade,
                                              percentual)
SELECT nextval('zorpa_ven.sq_composicao_certificado'), p.sequencial_produto, v.descricao, v.quantidade, v.percentual
  FROM zorpa_ven.produto p,
       (VALUES ('CARNE SUINA', 80, 80), ('TOUCINHO', 15, 15), ('SAL E CONDIMENTOS', 5, 5)) v(descricao, quantidade, percentual)
 WHERE p.codigo_produto IN (100001, 100005);

UPDATE zorpa_ven.tabela_nutricional t SET codigo = t.id - 9000 WHERE t.id BETWEEN 9001 AND 9099;
INSERT INTO zorpa_ven.tabela_nutricional (id_tabela_nutricional, sequencial_produto, codigo, descricao, quantidade,
                                          percentual_diario)
SELECT nextval('zorpa_ven.sq_tabela_nutricional'), p.sequencial_produto, v.codigo, v.descricao, v.quantidade, v.vd
  FROM zorpa_ven.produto p,
       (VALUES (1, 'Valor energetico', 180, '9%'), (2, 'Proteinas', 20, '27%'), (3, 'Gorduras totais', 11, '20%'))
         v(codigo, descricao, quantidade, vd)
 WHERE p.codigo_produto = 100001;

INSERT INTO zorpa_ven.produto_registro_rotulo (id_registro_rotulo, sequencial_produto, codigo_empresa, registro_rotulo)
SELECT nextval('zorpa_ven.sq_registro_rotulo'), p.sequencial_produto, v.empresa, v.registro
  FROM zorpa_ven.produto p, (VALUES (1, '0456/2024'), (2, '0789/2024')) v(empresa, registro)
 WHERE p.codigo_produto IN (100001, 100005);

INSERT INTO zorpa_pcp.padrao_produto (id_padrao_produto, sequencial_produto, tipo_padrao, descricao, referencia)
SELECT nextval('zorpa_pcp.sq_padrao_produto'), p.sequencial_produto, v.tipo, v.descricao, v.referencia
  FROM zorpa_ven.produto p,
       (VALUES ('M', 'Salmonella sp', 'Ausencia em 25 g'), ('M', 'E. coli', '10^3 UFC/g'),
               ('Q', 'Cor', 'Vermelho brilhante'), ('Q', 'Odor', 'Caracteristico')) v(tipo, descricao, referencia)
 WHERE p.codigo_produto = 100001;

-- A past change of the sausage, for the change history.
INSERT INTO zorpa.parametro_log (id_parametro_log, nome_tabela, chave_tabela, nome_campo, data_alteracao, usuario,
                                 valor_anterior, valor_atual)
SELECT nextval('zorpa.sq_parametro_log'), 'ZORPA_VEN.PRODUTO', p.sequencial_produto, v.campo,
       LOCALTIMESTAMP(0) - v.dias * interval '1 day', 'ORBUSER', v.anterior, v.atual
  FROM zorpa_ven.produto p,
       (VALUES ('DIAS_VALIDADE', 5, '25', '30'), ('PESO_LIQUIDO', 3, ',95', '1'),
               ('DATA_ALTERACAO', 3, NULL, '10/05/2024 00:00:00')) v(campo, dias, anterior, atual)
 WHERE p.codigo_produto = 100005;
