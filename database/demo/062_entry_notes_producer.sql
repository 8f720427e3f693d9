-- Demo producer notes: notes a company issues itself for the cattle it buys
-- from rural producers, numbered on their first print (after
-- 060_entry_notes.sql, whose natures of operation and carriers they use).
-- Any of them prints on the Lumbera, Lumbera novo and Quilmaro forms:
--   1201  1 item    1202  19 items   1203  20 items   1204  21 items
--   1205 40 items   1206 200 items   (company 20, next number 4712)
--   1207 14 items   1208  15 items   (company 21, next number 1000001: 999999 was the last)
--   1209 a reprint (already numbered 4700)
--   1210 company 22, which has no note sequence: refused
-- The entry-note window takes the client and the rural property of a note
-- from the note (the property from the client's first when the note has
-- none); 9021's property has no district, city or state.

INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES
  (20, 'LUMBERA ALIMENTOS LTDA'), (21, 'QUILMARO COOPERATIVA AGROINDUSTRIAL'), (22, 'LUMBERA - FILIAL NORTE')
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (20, 4711), (21, 999999)
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.estado (uf, nome) VALUES ('PR', 'PARANÁ'), ('SC', 'SANTA CATARINA') ON CONFLICT DO NOTHING;

INSERT INTO zorpa_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, endereco, numero, bairro,
                               inscricao_estadual, cidade, cep, uf, cgc, fone, tipo_pessoa) VALUES
  (9020, 9003, 'JOSÉ CARLOS DE OLIVEIRA', NULL, 'RUA DAS PALMEIRAS', '77', 'VILA NOVA', '9044556677',
   'TOLEDO', '85900120', 'PR', '123.456.789-09', '(45) 3252-7788', 'F'),
  (9021, 9003, 'MARIA APARECIDA SANTOS', NULL, 'LINHA SÃO JOÃO', NULL, 'INTERIOR', NULL,
   'CONCÓRDIA', '89700000', 'SC', '987.654.321-00', NULL, 'F')
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_coop.propriedade_rural (id_propriedade_rural, codigo_cliente, descricao, endereco, bairro,
                                          inscricao_estadual, inscricao_produtor, cnpj, cidade, cep, uf) VALUES
  (9020, 9020, 'SÍTIO BOA ESPERANÇA', 'ESTRADA DO CEDRO, KM 12', 'LINHA CEDRO', NULL, 'PR-0451239', '12.345.678/0001-95',
   'TOLEDO', '85919899', 'PR'),
  (9021, 9021, 'FAZENDA SANTA RITA', 'ROD. SC 283, KM 40', NULL, '255123456', 'SC-7781', NULL, NULL, '89700-970', NULL)
  ON CONFLICT DO NOTHING;

-- Forty lots of cattle, named so that the items order by lot.
INSERT INTO zorpa_mat.material (codigo_material, nome, id_classificacao_fiscal, tipo_material, codigo_unidade_medida)
SELECT 9100 + n, 'BOVINO PARA ABATE - LOTE ' || lpad(n::text, 3, '0'), 9001, 'M', 'KG'
  FROM generate_series(1, 40) n
ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_cliente, codigo_fornecedor,
    codigo_empresa, especie, serie, data_emissao, data_entrada, total_produtos, valor_total, frete, descontos,
    despesas_acessorias, observacoes, especie_volumes, peso_bruto, peso_liquido, sequencial_categoria_entrada,
    sequencial_transportadora, placa_veiculo, origem, uso_interno)
SELECT n.key, n.number, n.client, NULL, n.company, 'NFP', '1', timestamp '2024-06-03' + (n.key - 1201) * interval '1 day',
       timestamp '2024-06-03 14:35:00' + (n.key - 1201) * interval '1 day', 0, 0, n.freight, 0, 0, n.observations,
       'CABECAS', 0, 0, 1, n.carrier, NULL, 'N', n.printed
  FROM (VALUES
    (1201, NULL::numeric, 9020, 20, 0, 'Compra de gado para abate.', NULL::numeric, NULL),
    (1202, NULL, 9020, 20, 0, NULL, 9001, NULL),
    (1203, NULL, 9021, 20, 0, E'Gado pesado na balança da cooperativa.\r\nGTA 123456 série B.', NULL, NULL),
    (1204, NULL, 9020, 20, 120, 'Frete por conta do produtor.', 9001, NULL),
    (1205, NULL, 9021, 20, 0, NULL, NULL, NULL),
    (1206, NULL, 9020, 20, 0, 'Lotes de engorda do segundo semestre: pesagem individual, carregamento em três viagens.',
     9001, NULL),
    (1207, NULL, 9020, 21, 0, E'Animais vacinados.\nGTA 778899.', 9001, NULL),
    (1208, NULL, 9021, 21, 0, NULL, NULL, NULL),
    (1209, 4700, 9020, 20, 0, 'Reimpressão: o número já foi dado.', NULL, 'I'),
    (1210, NULL, 9020, 22, 0, NULL, NULL, NULL)
  ) AS n(key, number, client, company, freight, observations, carrier, printed)
ON CONFLICT DO NOTHING;

-- Items, each its own stock movement; some without an ICMS or IPI rate.
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material,
    quantidade_und, unidade_entrada, valor_unitario_item, valor_unitario, valor_total, icms, ipi, valor_ipi,
    codigo_situacao_tributaria, sequencial_material)
SELECT note, 9100 + (n - 1) % 40 + 1, 450 + n * 2.5, 'KG', 10.5 + n % 7 * 0.125, 10.5 + n % 7 * 0.125,
       round((450 + n * 2.5) * (10.5 + n % 7 * 0.125), 2),
       CASE WHEN n % 5 = 0 THEN NULL WHEN n % 7 = 0 THEN 0 ELSE 12 END,
       CASE WHEN n % 3 = 0 THEN NULL ELSE 0 END, 0, CASE WHEN n % 5 = 0 THEN '041' ELSE '000' END,
       note * 1000 + n
  FROM (VALUES (1201, 1), (1202, 19), (1203, 20), (1204, 21), (1205, 40), (1206, 200), (1207, 14), (1208, 15),
               (1209, 3), (1210, 2)) AS notes(note, count),
       generate_series(1, count) n
 WHERE NOT EXISTS (SELECT 1 FROM zorpa_mat.item_entrada i WHERE i.sequencial_nota_entrada = notes.note);

UPDATE zorpa_mat.nota_entrada ne
   SET total_produtos = t.total, valor_total = t.total + ne.frete, peso_bruto = t.weight + 40 * t.items,
       peso_liquido = t.weight
  FROM (SELECT sequencial_nota_entrada, sum(valor_total) total, sum(quantidade_und) weight, count(*) items
          FROM zorpa_mat.item_entrada GROUP BY 1) t
 WHERE t.sequencial_nota_entrada = ne.sequencial_nota_entrada AND ne.sequencial_nota_entrada BETWEEN 1201 AND 1210;

-- The items' stock movements, and one of another note that a first print leaves alone.
INSERT INTO zorpa_mat.conta_corrente_estoque (sequencial_material, documento)
SELECT sequencial_material, NULL FROM zorpa_mat.item_entrada WHERE sequencial_nota_entrada BETWEEN 1201 AND 1210
UNION ALL SELECT 9999001, 1234
ON CONFLICT DO NOTHING;
UPDATE zorpa_mat.conta_corrente_estoque SET documento = 4700
 WHERE sequencial_material IN (SELECT sequencial_material FROM zorpa_mat.item_entrada WHERE sequencial_nota_entrada = 1209);
