-- Fuels: the biodiesel made from the plant's tallow and the diesel bought
-- for the fleet, under single-phase taxation, with the states their fuel
-- comes from; two fuel codes whose single-phase rows are not in force.
INSERT INTO zorpa_mat.estado (uf, nome) VALUES
  ('AC', 'ACRE'), ('AL', 'ALAGOAS'), ('AM', 'AMAZONAS'), ('AP', 'AMAPÁ'), ('BA', 'BAHIA'), ('CE', 'CEARÁ'),
  ('DF', 'DISTRITO FEDERAL'), ('ES', 'ESPÍRITO SANTO'), ('GO', 'GOIÁS'), ('MA', 'MARANHÃO'), ('MG', 'MINAS GERAIS'),
  ('MS', 'MATO GROSSO DO SUL'), ('MT', 'MATO GROSSO'), ('PA', 'PARÁ'), ('PB', 'PARAÍBA'), ('PE', 'PERNAMBUCO'),
  ('PI', 'PIAUÍ'), ('PR', 'PARANÁ'), ('RJ', 'RIO DE JANEIRO'), ('RN', 'RIO GRANDE DO NORTE'), ('RO', 'RONDÔNIA'),
  ('RR', 'RORAIMA'), ('RS', 'RIO GRANDE DO SUL'), ('SC', 'SANTA CATARINA'), ('SE', 'SERGIPE'), ('SP', 'SÃO PAULO'),
  ('TO', 'TOCANTINS'), ('EX', 'EXTERIOR')
ON CONFLICT DO NOTHING;

INSERT INTO zorpa_fis.combustiveis_trib_monofasic
  (id_combustiveis_trib_monofasic, codigo_produto_anp, descricao, inicio_vigencia, fim_vigencia, origem_combustivel)
VALUES
  (1, '820101034', 'OLEO DIESEL B S10 - COMUM', '2023-05-01', NULL, 1),
  (2, '810102001', 'BIODIESEL B100', '2023-05-01', NULL, 1),
  (3, '210203001', 'GLP', '2023-05-01', NULL, 2),
  (4, '320102001', 'GASOLINA C COMUM', '2023-06-01', '2024-01-31', 1);

INSERT INTO zorpa_mat.grupo VALUES (25, 'COMBUSTIVEIS', 8);
INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_classificacao, codigo_ncm, descricao) VALUES
  (20, 'T', '27101921', 'OLEO DIESEL'),
  (21, 'U', '38260000', 'BIODIESEL E SUAS MISTURAS');

ALTER TABLE zorpa_ven.produto DISABLE TRIGGER produto_auditoria;
CREATE TEMPORARY TABLE combustivel (codigo int, descricao text, familia int, grupo int, ncm int, anp text,
                                    descricao_anp text, mistura numeric, ean text);
INSERT INTO combustivel VALUES
  (100179, 'BIODIESEL B100', 6, 16, 21, '810102001', 'BIODIESEL B100', 100, '7891234001795'),
  (100180, 'OLEO DIESEL B S10', 8, 25, 20, '820101034', 'OLEO DIESEL B S10 - COMUM', 14, '7891234001801');
INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, codigo_almoxarifado,
                                codigo_familia, codigo_grupo, id_classificacao_fiscal, ativo)
SELECT codigo, descricao, 'P', 'LT', 3, familia, grupo, ncm, 'D' FROM combustivel;
INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, codigo_familia,
    codigo_grupo, codigo_unidade_medida, codigo_almoxarifado, peso_bruto, peso_liquido, quantidade_caixa,
    dias_validade, natureza, tipo_classificacao, forma_movimentacao, movimentacao_producao, regra_saida,
    forma_recebimento, situacao_tributaria, especie_volume, codigo_identificacao, codigo_marca, codigo_linha,
    id_tipo_conservacao, id_classificacao_fiscal, codigo_barra, id_idioma_etiqueta, codigo_produto_anp,
    descricao_produto_anp, indice_mistura, destaca_ipi_base_calculo_icms, data_criacao, usuario_criacao)
SELECT nextval('zorpa_ven.sq_produto'), codigo, codigo, descricao, familia, grupo, 'LT', 3, 0.88, 0.88, 1, 180,
       CASE WHEN familia = 8 THEN 'M' ELSE 'P' END, 'SUB', 'C', 'A', 'CI', 'EI', '000', 'GRANEL', 4, 1, 3, 3, ncm,
       ean, 1, anp, descricao_anp, mistura, 0, timestamp '2025-06-02 09:15:00', 'ORBUSER'
  FROM combustivel ORDER BY codigo;
ALTER TABLE zorpa_ven.produto ENABLE TRIGGER produto_auditoria;

INSERT INTO zorpa_mat.estoque SELECT codigo, 3 FROM combustivel;
INSERT INTO zorpa_ven.produto_pcp (id, sequencial_produto, id_idioma, descricao)
  SELECT nextval('zorpa_ven.sq_produto_pcp'), p.sequencial_produto, 1, p.descricao
    FROM zorpa_ven.produto p JOIN combustivel c ON c.codigo = p.codigo_produto;
INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, padrao, codigo_barra)
  SELECT nextval('zorpa_ven.sq_produto_ean'), p.sequencial_produto, 13, p.codigo_barra
    FROM zorpa_ven.produto p JOIN combustivel c ON c.codigo = p.codigo_produto;

-- The tallow's biodiesel is made here; the diesel comes from two refineries
-- and an importer.
INSERT INTO zorpa_ven.produto_origem_combustivel
  (id_produto_origem_combustivel, sequencial_produto, indicador_exportacao, uf_origem_produtor, percentual_origem_uf)
SELECT nextval('zorpa_ven.sq_produto_origem_combustivel'), p.sequencial_produto, o.indicador, o.uf, o.percentual
  FROM (VALUES (100179, 0, 'PR', 100), (100180, 0, 'PR', 55.5), (100180, 0, 'SP', 30), (100180, 1, 'RJ', 14.5))
       o(codigo, indicador, uf, percentual)
  JOIN zorpa_ven.produto p ON p.codigo_produto = o.codigo
 ORDER BY o.codigo, o.uf;
SELECT setval('zorpa_mat.sq_codigo_material', (SELECT max(codigo_material) FROM zorpa_mat.material)::bigint);
DROP TABLE combustivel;
