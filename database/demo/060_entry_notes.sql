-- Demo entry notes, one for each printed form:
--   1001 Kelvano (company 1)            1002 Kelvano of company 4 (Tesselo form)
--   1003 Kelvano of company 5 (Calmira) 1004 Zandora (a supplier's note)
--   1005 Kelvano with more lines than its form holds (refused)
--   1006 Kelvano with 20 items (a full form)

INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES
  (1, 'KELVANO ALIMENTOS LTDA'), (4, 'KELVANO TESSELO'), (5, 'KELVANO CALMIRA')
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, frete) VALUES
  (1, 'COMPRA DE MATERIAIS', 0) ON CONFLICT DO NOTHING;

INSERT INTO zorpa_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, fone, cpf_cnpj, rg_inscricao,
                               endereco, numero, bairro, cep, cidade, uf) VALUES
  (9001, 123, 'JOÃO DA SILVA AGROPECUÁRIA', 'J', '(45) 3222-1000', '12.345.678/0001-90', '9012345678',
   'RUA DAS ACÁCIAS', '10', 'CENTRO', '85800000', 'CASCAVEL', 'PR'),
  (9002, 456, 'EMBALAGENS TRÊS MARIAS LTDA', 'J', '(44) 3055-2000', '98765432000110', '1122334455',
   'AVENIDA BRASIL', '2500', 'JARDIM GOMES', '87020000', 'MARINGÁ', 'PR'),
  (9003, 789, 'ANTÔNIO PEREIRA', 'F', NULL, '123.456.789-01', '5566778', 'ESTRADA RURAL', NULL, 'ZONA RURAL',
   '85900000', 'TOLEDO', 'PR')
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_fin.cliente (codigo_cliente, id_entidade, razao_social) VALUES
  (9001, 9001, 'JOÃO DA SILVA AGROPECUÁRIA'), (9003, 9003, 'ANTÔNIO PEREIRA') ON CONFLICT DO NOTHING;
INSERT INTO zorpa_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (9002, 9002) ON CONFLICT DO NOTHING;

INSERT INTO zorpa_ven.transportadora (sequencial_transportadora, razao_social, cgc, inscricao_estadual, endereco,
                                     numero, bairro, cidade, uf, placa_veiculo) VALUES
  (9001, 'TRANSPORTES RÁPIDO OESTE', '11.222.333/0001-44', '4455667788', 'RODOVIA BR 277', 'KM 585', 'INDUSTRIAL',
   'CASCAVEL', 'PR', 'AZX4B21'),
  (9002, 'PROPRIO', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES
  (1102, 'COMPRA PARA COMERCIALIZAÇÃO'), (1202, 'DEVOLUÇÃO DE VENDA')
  ON CONFLICT DO NOTHING;

INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao) VALUES
  (9001, '02013000', '1'), (9002, '48191000', '2') ON CONFLICT DO NOTHING;

-- Each in the unit its notes bring it in.
INSERT INTO zorpa_mat.material (codigo_material, nome, id_classificacao_fiscal, tipo_material, codigo_unidade_medida)
SELECT 9000 + n, 'MATERIAL DE DEMONSTRAÇÃO ' || lpad(n::text, 2, '0'), 9001 + n % 2, 'M',
       CASE WHEN n % 2 = 0 THEN 'KG' ELSE 'UN' END
  FROM generate_series(1, 25) n
ON CONFLICT DO NOTHING;

INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_cliente, codigo_fornecedor,
    codigo_empresa, especie, serie, data_emissao, data_entrada, total_produtos, valor_total, frete, descontos,
    despesas_acessorias, observacoes, especie_volumes, peso_bruto, peso_liquido, sequencial_categoria_entrada,
    sequencial_transportadora, placa_veiculo, origem) VALUES
  (1001, 4711, 9001, NULL, 1, 'NF', '1', '2024-03-14', '2024-03-15 09:12:00', 0, 0, 0, 0, 0,
   E'Mercadoria conferida na portaria.\r\nPagamento em duas parcelas.', 'CX', 1250.5, 1200, 1, 9001, NULL, 'N'),
  (1002, 4712, 9001, NULL, 4, 'NF', '1', '2024-03-18', '2024-03-18', 0, 0, 0, 0, 0,
   'Entrega na filial Tesselo.', 'SC', 500, 490, 1, 9002, 'BCD2E34', 'N'),
  (1003, 4713, 9003, NULL, 5, 'NF', '1', '2024-03-20', '2024-03-21', 0, 0, 0, 0, 0,
   NULL, 'FD', 80, 78, 1, NULL, NULL, 'N'),
  (1004, 88123, NULL, 9002, 1, 'NF', '2', '2024-04-02', '2024-04-03', 0, 0, 0, 0, 0,
   'Embalagens para a linha de cortes.', 'PC', 320, 300, 1, 9001, NULL, 'N'),
  (1005, 4714, 9001, NULL, 1, 'NF', '1', '2024-04-10', '2024-04-10', 0, 0, 0, 0, 0,
   'Nota com mais itens do que o formulário comporta.', 'CX', 900, 880, 1, NULL, 'CCC1D11', 'N'),
  (1006, 4715, 9001, NULL, 1, 'NF', '1', '2024-04-12', '2024-04-12', 0, 0, 0, 0, 0,
   NULL, 'CX', 900, 880, 1, NULL, NULL, 'N')
ON CONFLICT DO NOTHING;

-- Items: 3 on 1001, 4 on 1002, 2 on 1003, 5 on 1004, 21 on 1005, 20 on 1006.
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material,
    quantidade_und, unidade_entrada, valor_unitario_item, valor_total, icms, ipi, valor_ipi,
    codigo_situacao_tributaria, sequencial_material)
SELECT note, 9000 + n, 2.5 * n, CASE WHEN n % 2 = 0 THEN 'KG' ELSE 'UN' END, 10.25 * n,
       round(2.5 * n * 10.25 * n, 2), CASE WHEN n % 3 = 0 THEN 0 ELSE 12 END, 0, 0, '000', note * 100 + n
  FROM (VALUES (1001, 3), (1002, 4), (1003, 2), (1004, 5), (1005, 21), (1006, 20)) AS notes(note, count),
       generate_series(1, count) n;

UPDATE zorpa_mat.nota_entrada ne
   SET total_produtos = t.total, valor_total = t.total
  FROM (SELECT sequencial_nota_entrada, sum(valor_total) total FROM zorpa_mat.item_entrada GROUP BY 1) t
 WHERE t.sequencial_nota_entrada = ne.sequencial_nota_entrada AND ne.sequencial_nota_entrada BETWEEN 1001 AND 1006;

INSERT INTO zorpa_fin.especie_titulo (sequencial_especie_titulo, codigo_especie) VALUES (9001, 'TIT'), (9002, 'DUP')
  ON CONFLICT DO NOTHING;

-- Payable titles in installments, plus a 'DUP' title that no form prints.
INSERT INTO zorpa_fin.titulo_pagar (numero_titulo, data_vencimento, valor,
    sequencial_nota_entrada, sequencial_especie_titulo)
SELECT ne.nota_entrada || '/' || p, ne.data_emissao + p * interval '30 days',
       round(ne.valor_total / parts, 2), ne.sequencial_nota_entrada, 9001
  FROM zorpa_mat.nota_entrada ne
  JOIN (VALUES (1001, 2), (1002, 5), (1003, 2), (1004, 4), (1005, 2), (1006, 3)) AS n(note, parts)
    ON n.note = ne.sequencial_nota_entrada,
       generate_series(1, parts) p;

INSERT INTO zorpa_fin.titulo_pagar (numero_titulo, data_vencimento, valor,
    sequencial_nota_entrada, sequencial_especie_titulo)
VALUES ('4711/D', '2024-03-30', 50, 1001, 9002);
