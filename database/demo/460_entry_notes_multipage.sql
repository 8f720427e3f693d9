-- Demo entry notes of the forms that run over several pages, on the parties
-- of 060_entry_notes.sql.
--   Continuous forms (Coravelo, Kelvano continuous, Vornesa, Rovena), the client's notes:
--     1601  5 items and observations: one form
--     1602  32 items: a full Coravelo form
--     1603  25 items: a full Kelvano continuous or Rovena form
--     1604  24 items: a full Vornesa form
--     1605  65 items and observations: three forms on each of them
--     1606  company 4: the Kelvano forms hand it to the Tesselo form
--     1607  company 5: the Kelvano forms hand it to the Calmira form
--     1608  200 items
--   Pinwella, a supplier's products (materials of type P and M) and services (type S):
--     1611  3 products, 2 services: one form
--     1612  12 products, 3 services: two forms
--     1613  5 products, 20 services: two forms, the last product waiting for the last services
--     1614  25 products: three forms
--     1615  10 products, 12 services: a full form (with products on it, a form takes 12 services)

INSERT INTO zorpa_mat.material (codigo_material, nome, id_classificacao_fiscal, tipo_material, codigo_unidade_medida)
SELECT 9600 + n, 'ITEM CONTÍNUO ' || lpad(n::text, 3, '0'), 9001 + n % 2, 'M', CASE WHEN n % 2 = 0 THEN 'KG' ELSE 'UN' END
  FROM generate_series(1, 200) n
ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida)
SELECT 9900 + n, 'PRODUTO PINWELLA ' || lpad(n::text, 2, '0'), CASE WHEN n % 2 = 0 THEN 'M' ELSE 'P' END, 'PC'
  FROM generate_series(1, 25) n
UNION ALL
SELECT 9950 + n, 'SERVIÇO PINWELLA ' || lpad(n::text, 2, '0'), 'S', 'UN'
  FROM generate_series(1, 20) n
ON CONFLICT DO NOTHING;

-- The Pinwella form reads a product's fiscal classification through its product row.
INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, id_classificacao_fiscal)
SELECT 99000 + n, 990000 + n, 9900 + n, 'PRODUTO PINWELLA ' || lpad(n::text, 2, '0'), 9001 + n % 2
  FROM generate_series(1, 25) n
ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_cliente, codigo_fornecedor,
    codigo_empresa, especie, serie, data_emissao, data_entrada, total_produtos, valor_total, frete, descontos,
    despesas_acessorias, observacoes, especie_volumes, peso_bruto, peso_liquido, sequencial_categoria_entrada,
    sequencial_transportadora, placa_veiculo, origem) VALUES
  (1601, 5101, 9001, NULL, 1, 'NF', '1', '2024-05-02', '2024-05-03 07:45:00', 0, 0, 0, 0, 0,
   E'Carga conferida na balança de entrada, sem avarias aparentes nas embalagens.\r\n'
   'Descarga na doca 3; lotes separados por data de abate para o controle de qualidade.',
   'CX', 310.5, 300, 1, 9001, NULL, 'N'),
  (1602, 5102, 9001, NULL, 1, 'NF', '1', '2024-05-06', '2024-05-06', 0, 0, 0, 0, 0,
   NULL, 'CX', 820, 800, 1, 9002, 'DEF5G67', 'N'),
  (1603, 5103, 9001, NULL, 1, 'NF', '1', '2024-05-07', '2024-05-07', 0, 0, 0, 0, 0,
   NULL, 'CX', 640, 625, 1, NULL, NULL, 'N'),
  (1604, 5104, 9003, NULL, 1, 'NF', '1', '2024-05-08', '2024-05-08', 0, 0, 0, 0, 0,
   NULL, 'SC', 600, 590, 1, 9001, NULL, 'N'),
  (1605, 5105, 9001, NULL, 1, 'NF', '1', '2024-05-09', '2024-05-10 14:20:00', 0, 0, 0, 0, 0,
   E'Entrega em três viagens.\r\nConferir as quantidades de cada viagem com o romaneio antes de dar entrada no estoque.',
   'CX', 1750, 1700, 1, 9001, NULL, 'N'),
  (1606, 5106, 9001, NULL, 4, 'NF', '1', '2024-05-13', '2024-05-13', 0, 0, 0, 0, 0,
   'Entrega na filial Tesselo.', 'SC', 120, 118, 1, 9002, 'BCD2E34', 'N'),
  (1607, 5107, 9003, NULL, 5, 'NF', '1', '2024-05-14', '2024-05-14', 0, 0, 0, 0, 0,
   NULL, 'FD', 60, 58, 1, NULL, NULL, 'N'),
  (1608, 5108, 9001, NULL, 1, 'NF', '1', '2024-05-15', '2024-05-15', 0, 0, 0, 0, 0,
   'Nota de demonstração com duzentos itens.', 'CX', 5000, 4900, 1, 9001, NULL, 'N'),
  (1611, 6101, NULL, 9002, 1, 'NF', '3', '2024-06-03', '2024-06-04', 0, 0, 0, 0, 0,
   E'Serviços prestados na manutenção da linha de embalagem.\r\nGarantia de 90 dias.',
   'PC', 45, 40, 1, 9001, NULL, 'N'),
  (1612, 6102, NULL, 9002, 1, 'NF', '3', '2024-06-05', '2024-06-05', 0, 0, 0, 0, 0,
   NULL, 'PC', 210, 200, 1, 9001, NULL, 'N'),
  (1613, 6103, NULL, 9002, 1, 'NF', '3', '2024-06-06', '2024-06-06', 0, 0, 0, 0, 0,
   'Contrato mensal de manutenção.', 'PC', 60, 55, 1, NULL, NULL, 'N'),
  (1614, 6104, NULL, 9002, 1, 'NF', '3', '2024-06-07', '2024-06-07', 0, 0, 0, 0, 0,
   NULL, 'PC', 480, 470, 1, 9001, NULL, 'N'),
  (1615, 6105, NULL, 9002, 1, 'NF', '3', '2024-06-10', '2024-06-10', 0, 0, 0, 0, 0,
   NULL, 'PC', 150, 140, 1, 9001, NULL, 'N')
ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material,
    quantidade_und, unidade_entrada, valor_unitario_item, valor_total, icms, ipi, valor_ipi,
    codigo_situacao_tributaria, sequencial_material)
SELECT note, 9600 + n, 1.5 * n, CASE WHEN n % 2 = 0 THEN 'KG' ELSE 'UN' END, 3.2 + n,
       round(1.5 * n * (3.2 + n), 2), CASE WHEN n % 4 = 0 THEN 0 ELSE 12 END, 0, 0, '000', note * 1000 + n
  FROM (VALUES (1601, 5), (1602, 32), (1603, 25), (1604, 24), (1605, 65), (1606, 4), (1607, 3), (1608, 200))
       AS notes(note, count),
       generate_series(1, count) n;

-- Pinwella: products first, then services, per note.
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material,
    quantidade_und, unidade_entrada, valor_unitario_item, valor_total, icms, ipi, valor_ipi,
    codigo_situacao_tributaria, sequencial_material)
SELECT note, 9900 + n, n, 'PC', 12.5 * n, 12.5 * n * n, CASE WHEN n % 3 = 0 THEN 7 ELSE 12 END, 0, 0, '000',
       note * 1000 + n
  FROM (VALUES (1611, 3), (1612, 12), (1613, 5), (1614, 25), (1615, 10)) AS notes(note, count),
       generate_series(1, count) n
UNION ALL
SELECT note, 9950 + n, 1, 'UN', 80 + 5 * n, 80 + 5 * n, 0, 0, 0, NULL, note * 1000 + 500 + n
  FROM (VALUES (1611, 2), (1612, 3), (1613, 20), (1615, 12)) AS notes(note, count),
       generate_series(1, count) n;

UPDATE zorpa_mat.nota_entrada ne
   SET total_produtos = t.total, valor_total = t.total
  FROM (SELECT sequencial_nota_entrada, sum(valor_total) total FROM zorpa_mat.item_entrada GROUP BY 1) t
 WHERE t.sequencial_nota_entrada = ne.sequencial_nota_entrada AND ne.sequencial_nota_entrada BETWEEN 1601 AND 1615;

-- ISS of 5% credited on the services.
INSERT INTO zorpa_mat.tributacao_entrada (sequencial_nota_entrada, codigo_tipo_imposto, imposto_creditado)
SELECT i.sequencial_nota_entrada, 11, round(sum(i.valor_total) * 0.05, 2)
  FROM zorpa_mat.item_entrada i JOIN zorpa_mat.material m ON m.codigo_material = i.codigo_material
 WHERE m.tipo_material = 'S' AND i.sequencial_nota_entrada BETWEEN 1611 AND 1615
 GROUP BY i.sequencial_nota_entrada;

-- Titles for the branch forms, which print them.
INSERT INTO zorpa_fin.titulo_pagar (numero_titulo, data_vencimento, valor,
    sequencial_nota_entrada, sequencial_especie_titulo)
SELECT ne.nota_entrada || '/' || p, ne.data_emissao + p * interval '28 days', round(ne.valor_total / 2, 2),
       ne.sequencial_nota_entrada, 9001
  FROM zorpa_mat.nota_entrada ne, generate_series(1, 2) p
 WHERE ne.sequencial_nota_entrada IN (1606, 1607);
