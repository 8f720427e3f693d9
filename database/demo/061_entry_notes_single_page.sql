-- Demo entry notes for the Sovrak, Tessaro, Dornel, Maruvel, Vesputa,
-- Brindol and Palvrin forms (after 060_entry_notes.sql, whose parties,
-- carriers and materials they use):
--   1101 Tessaro, a full form (20 items)    1102 Tessaro over its limit (20 items and observations)
--   1103 Tessaro of company 3 (Sovrak)      1104 Dornel, 18 items and two observation chunks
--   1105 Dornel over its limit (21 items)   1106 Dornel of company 3 (Sovrak, a full form)
--   1107 Maruvel, first print (computed number, 13 items)
--   1108 Maruvel over its limit (14 items)  1109 Maruvel reprint (the stored number)
--   1110-1113 Vesputa of companies without the note-type setting, and with 1, 2 and 3
--   1114 Vesputa, a full form (13 items)    1115 Vesputa over its limit (14 items)
--   1116 Brindol, a full form (11 items)    1117 Brindol over its limit (12 items)
--   1118 Palvrin, a full form (20 items)    1119 Palvrin over its limit (21 items)
-- Brindol and Palvrin take the client and the default carrier from the
-- entry-note window: the notes name client 9010 (9011 is a foreign one).

-- Company 3 (010_zorpa_frame.sql) prints on the Sovrak form.
INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES
  (3, 'Frigorífico Vale Verde S/A'), (10, 'TESSARO ALIMENTOS LTDA'), (11, 'DORNEL CARNES LTDA'), (12, 'MARUVEL FRIGORIFICO LTDA'),
  (13, 'VESPUTA AGROINDUSTRIAL'), (14, 'VESPUTA - FILIAL NORTE'), (15, 'VESPUTA - FILIAL SUL'),
  (16, 'VESPUTA - FILIAL OESTE'), (17, 'BRINDOL COMERCIO LTDA'), (18, 'PALVRIN DISTRIBUIDORA LTDA')
  ON CONFLICT DO NOTHING;

-- Maruvel numbers by species and series; Vesputa's branches print the
-- note-type mark for settings 2 and 3 (company 13 has no parameters).
INSERT INTO zorpa_ven.parametros (codigo_empresa, controla_numeracao_nota, especie, serie, imprime_tipo_nota) VALUES
  (12, 1, 'NF', '1', NULL), (14, 0, 'NF', '1', 1), (15, 0, 'NF', '1', 2), (16, 0, 'NF', '1', 3)
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, endereco, numero, bairro,
                               inscricao_estadual, cidade, cep, uf, cgc, fone, tipo_pessoa) VALUES
  (9010, 9001, 'SUPERMERCADOS BOA COMPRA LTDA', 'BOA COMPRA', 'AVENIDA TANCREDO NEVES', '1800', 'CENTRO',
   '9087654321', 'CASCAVEL', '85801000', 'PR', '04.252.011/0001-10', '(45) 3220-4455', 'J'),
  (9011, 9001, 'IMPORTADORA DEL PLATA S.A.', NULL, 'AV. LIBERTADOR', '4101', 'PALERMO',
   NULL, 'BUENOS AIRES', '1425', 'EX', NULL, '+54 11 4800-1000', 'J')
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_cliente, codigo_fornecedor,
    codigo_empresa, especie, serie, data_emissao, data_entrada, total_produtos, valor_total, frete, descontos,
    despesas_acessorias, observacoes, especie_volumes, peso_bruto, peso_liquido, sequencial_categoria_entrada,
    sequencial_transportadora, placa_veiculo, origem, uso_interno)
SELECT n.key, n.number, n.client, n.supplier, n.company, 'NF', '1', n.issued, n.issued + interval '1 day 10 hours',
       0, 0, n.freight, 0, 0, n.observations, 'CX', 40.5 * n.key % 900, 38 * n.key % 850, 1, n.carrier, n.plate,
       'N', n.printed
  FROM (VALUES
    (1101, 5101, NULL::numeric, 9002, 10, date '2024-05-02', 0, NULL::text, 9001, NULL, NULL),
    (1102, 5102, NULL, 9002, 10, date '2024-05-03', 0,
     'Nota com mais linhas do que o formulário comporta: as observações não cabem depois dos vinte itens.',
     NULL, 'TES1A23', NULL),
    (1103, 5103, NULL, 9002, 3, date '2024-05-06', 0,
     E'Entrega na unidade Vale Verde.\r\nImpressa no formulário Sovrak.', 9001, NULL, NULL),
    (1104, 5104, NULL, 9002, 11, date '2024-05-07', 35.5,
     'Carga paletizada, conferida por amostragem na doca 3; divergências de peso devem ser comunicadas ao '
     'fornecedor em até 48 horas após o recebimento, com o número do lote e a fotografia das etiquetas.',
     9002, NULL, NULL),
    (1105, 5105, NULL, 9002, 11, date '2024-05-08', 0, NULL, NULL, NULL, NULL),
    (1106, 5106, NULL, 9002, 3, date '2024-05-09', 0, NULL, 9001, NULL, NULL),
    (1107, 5107, NULL, 9002, 12, date '2024-05-10', 0,
     'Primeira impressão: o número é o próximo da numeração da empresa.', 9001, NULL, NULL),
    (1108, 5108, NULL, 9002, 12, date '2024-05-13', 0, NULL, 9001, NULL, NULL),
    (1109, 5109, NULL, 9002, 12, date '2024-05-14', 0, 'Reimpressão: o número gravado na nota.', 9001, NULL, 'I'),
    (1110, 5110, NULL, 9002, 13, date '2024-05-15', 0, NULL, NULL, 'VES0A01', NULL),
    (1111, 5111, NULL, 9002, 14, date '2024-05-15', 0, NULL, NULL, 'VES1A01', NULL),
    (1112, 5112, NULL, 9002, 15, date '2024-05-15', 0, NULL, NULL, 'VES2A01', NULL),
    (1113, 5113, NULL, 9002, 16, date '2024-05-15', 0, NULL, NULL, 'VES3A01', NULL),
    (1114, 5114, NULL, 9002, 16, date '2024-05-16', 0,
     'Mercadoria destinada ao estoque de embalagens. Conferência feita pelo setor de almoxarifado.', 9001, NULL,
     NULL),
    (1115, 5115, NULL, 9002, 16, date '2024-05-17', 0, NULL, 9001, NULL, NULL),
    (1116, 5116, 9010, NULL, 17, date '2024-05-20', 0,
     E'Pedido de compra 4471.\r\nDescarregar na câmara 2.\r\n\r\nConferente: J. Souza', NULL, NULL, NULL),
    (1117, 5117, 9010, NULL, 17, date '2024-05-21', 0, NULL, NULL, NULL, NULL),
    (1118, 5118, 9010, NULL, 18, date '2024-05-22', 0, E'Carga refrigerada.\nTemperatura na chegada: -18 °C.',
     9001, NULL, NULL),
    (1119, 5119, 9010, NULL, 18, date '2024-05-23', 0, NULL, 9001, NULL, NULL)
  ) AS n(key, number, client, supplier, company, issued, freight, observations, carrier, plate, printed)
ON CONFLICT DO NOTHING;

-- Items of materials 9001-9025 (060_entry_notes.sql); some without an ICMS rate.
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material,
    quantidade_und, unidade_entrada, valor_unitario_item, valor_unitario, valor_total, icms, ipi, valor_ipi,
    codigo_situacao_tributaria, sequencial_material)
SELECT note, 9000 + n, 1.5 * n, CASE WHEN n % 2 = 0 THEN 'KG' ELSE 'CX' END, 12.4 * n, 12.4 * n,
       round(1.5 * n * 12.4 * n, 2), CASE WHEN n % 4 = 0 THEN 0 ELSE 12 END, 0, 0,
       CASE WHEN n % 4 = 0 THEN '040' ELSE '000' END, note * 100 + n
  FROM (VALUES (1101, 20), (1102, 20), (1103, 3), (1104, 18), (1105, 21), (1106, 20), (1107, 13), (1108, 14),
               (1109, 4), (1110, 2), (1111, 2), (1112, 2), (1113, 2), (1114, 13), (1115, 14), (1116, 11),
               (1117, 12), (1118, 20), (1119, 21)) AS notes(note, count),
       generate_series(1, count) n
 WHERE NOT EXISTS (SELECT 1 FROM zorpa_mat.item_entrada i WHERE i.sequencial_nota_entrada = notes.note);

UPDATE zorpa_mat.nota_entrada ne
   SET total_produtos = t.total, valor_total = t.total + ne.frete
  FROM (SELECT sequencial_nota_entrada, sum(valor_total) total FROM zorpa_mat.item_entrada GROUP BY 1) t
 WHERE t.sequencial_nota_entrada = ne.sequencial_nota_entrada AND ne.sequencial_nota_entrada BETWEEN 1101 AND 1119;

-- Payable titles: two for Sovrak's notes and for Vesputa's (one line of titles).
INSERT INTO zorpa_fin.titulo_pagar (numero_titulo, data_vencimento, valor,
    sequencial_nota_entrada, sequencial_especie_titulo)
SELECT ne.nota_entrada || '/' || p, ne.data_emissao + p * interval '28 days', round(ne.valor_total / 2, 2),
       ne.sequencial_nota_entrada, 9001
  FROM zorpa_mat.nota_entrada ne, generate_series(1, 2) p
 WHERE ne.sequencial_nota_entrada IN (1103, 1106, 1110, 1111, 1112, 1113, 1114, 1115)
   AND NOT EXISTS (SELECT 1 FROM zorpa_fin.titulo_pagar t WHERE t.sequencial_nota_entrada = ne.sequencial_nota_entrada);
