-- Demo technical sheets: a finished sausage with groups, raw materials and
-- two levels of component sheets (one used twice), substitutes, colours,
-- unit conversions, processes and a stored PDF document.
INSERT INTO zorpa_pcp.cor VALUES (1, 'NATURAL'), (2, 'DEFUMADA'), (3, 'APIMENTADA');
INSERT INTO zorpa_pcp.processo VALUES
  (1, 'DESOSSA'), (2, 'MOAGEM'), (3, 'MISTURA'), (4, 'EMBUTIMENTO'), (5, 'DEFUMACAO'), (6, 'EMBALAGEM');
INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida, ativo) VALUES
  (900001, 'CARNE SUINA PALETA', 'MP', 'KG', 'D'), (900002, 'TOUCINHO SUINO', 'MP', 'KG', 'D'),
  (900003, 'SAL REFINADO', 'IN', 'KG', 'D'), (900004, 'PIMENTA DO REINO MOIDA', 'IN', 'KG', 'D'),
  (900005, 'ALHO DESIDRATADO', 'IN', 'KG', 'D'), (900006, 'OREGANO', 'IN', 'KG', 'D'),
  (900007, 'TRIPA NATURAL SUINA', 'IN', 'UN', 'D'), (900008, 'TRIPA COLAGENO 32MM', 'IN', 'UN', 'D'),
  (900009, 'FILME PVC 40CM', 'EM', 'UN', 'D'), (900010, 'BANDEJA ISOPOR B2', 'EM', 'UN', 'D'),
  (900011, 'CAIXA PAPELAO 20KG', 'EM', 'UN', 'D'), (900012, 'ETIQUETA TERMICA', 'EM', 'UN', 'D'),
  (900013, 'PAPRICA DEFUMADA', 'IN', 'KG', 'D'), (900014, 'PIMENTA CALABRESA', 'IN', 'KG', 'D');

INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, codigo_ficha_tecnica, tipo, descricao, codigo_unidade_medida, fator, id_cor) VALUES
  (1, 1, 'P', 'LINGUICA TOSCANA 5KG', 'KG', 5, 1),
  (2, 2, 'C', 'TEMPERO PARA LINGUICA', 'KG', 10, NULL),
  (3, 3, 'C', 'MIX DE ERVAS', 'KG', 1, NULL),
  (4, 4, 'C', 'EMBALAGEM BANDEJA 1KG', 'UN', 1, NULL),
  (5, 5, 'P', 'LINGUICA CALABRESA DEFUMADA', 'KG', 1, 2),
  (6, 6, 'C', 'MASSA SUINA BASE', 'KG', 100, NULL);
INSERT INTO zorpa_pcp.ficha_tecnica_cor VALUES (1, 1, 1), (2, 1, 3), (3, 5, 2);
INSERT INTO zorpa_pcp.ficha_tecnica_unidade VALUES (1, 2, 'CX', 20), (2, 4, 'CX', 12), (3, 6, 'TN', 0.1);
INSERT INTO zorpa_pcp.ficha_tecnica_processo VALUES
  (1, 1, 2, 1, 1, 0, 0, 1), (2, 1, 3, 2, 0, 1, 0, 0), (3, 1, 4, 3, 1, 0, 1, 1), (4, 1, 6, 4, 0, 0, 0, 0),
  (5, 5, 3, 1, 0, 0, 0, 1), (6, 5, 5, 2, 0, 0, 1, 0);
INSERT INTO zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, tipo,
    codigo_material, id_ficha_tecnica_componente, descricao, codigo_unidade_medida, quantidade, consumo_real,
    tipo_consumo_previsto, tipo_consumo_real, id_cor, id_processo, especie, tipo_embalagem, forma_consumo,
    alteracao_producao, gera_item_sub_op, sequencia) VALUES
  -- LINGUICA TOSCANA 5KG
  (101, 1, NULL, 'G', NULL, NULL, 'MATERIA-PRIMA', NULL, 0, 0, 'F', 'F', NULL, NULL, 'M', 'P', 'R', 0, 0, NULL),
  (102, 1, 101, 'M', 900001, NULL, NULL, 'KG', 3.6, 3.55, 'F', 'F', NULL, 2, 'M', 'P', 'P', 0, 0, 1),
  (103, 1, 101, 'M', 900002, NULL, NULL, 'KG', 0.9, 0.88, 'F', 'F', NULL, 2, 'M', 'P', 'P', 0, 0, 2),
  (104, 1, NULL, 'C', NULL, 6, NULL, 'KG', 0.5, 0.5, 'F', 'F', NULL, 3, 'I', 'P', 'R', 0, 0, NULL),
  (105, 1, NULL, 'C', NULL, 2, NULL, 'KG', 0.12, 0.12, 'F', 'F', NULL, 3, 'I', 'P', 'R', 0, 0, NULL),
  (106, 1, NULL, 'G', NULL, NULL, 'EMBALAGEM', NULL, 0, 0, 'F', 'F', NULL, NULL, 'E', 'P', 'R', 0, 0, NULL),
  (107, 1, 106, 'M', 900007, NULL, NULL, 'UN', 2, 2, 'F', 'U', NULL, 4, 'E', 'P', 'R', 1, 1, 3),
  (108, 1, 106, 'C', NULL, 4, NULL, 'UN', 5, 5, 'F', 'F', NULL, 6, 'E', 'P', 'R', 0, 0, NULL),
  (109, 1, 106, 'M', 900011, NULL, NULL, 'UN', 0.25, 0.25, 'F', 'F', NULL, 6, 'E', 'S', 'R', 0, 0, 4),
  (110, 1, NULL, 'M', 900012, NULL, NULL, 'UN', 1, 1, 'F', 'U', 3, 6, 'E', 'S', 'R', 0, 0, 5),
  -- TEMPERO PARA LINGUICA: salt and garlic, and the herb mix
  (201, 2, NULL, 'M', 900003, NULL, NULL, 'KG', 6, 6, 'F', 'F', NULL, NULL, 'I', 'P', 'R', 0, 0, 1),
  (202, 2, NULL, 'M', 900005, NULL, NULL, 'KG', 1.5, 1.5, 'F', 'F', NULL, NULL, 'I', 'P', 'R', 0, 0, 2),
  (203, 2, NULL, 'C', NULL, 3, NULL, 'KG', 2.5, 2.5, 'F', 'F', NULL, NULL, 'I', 'P', 'R', 0, 0, NULL),
  -- MIX DE ERVAS
  (301, 3, NULL, 'M', 900004, NULL, NULL, 'KG', 0.6, 0.6, 'F', 'F', NULL, NULL, 'I', 'P', 'R', 1, 0, 1),
  (302, 3, NULL, 'M', 900006, NULL, NULL, 'KG', 0.4, 0.4, 'F', 'F', NULL, NULL, 'I', 'P', 'R', 0, 0, 2),
  -- EMBALAGEM BANDEJA 1KG
  (401, 4, NULL, 'M', 900010, NULL, NULL, 'UN', 1, 1, 'F', 'U', NULL, NULL, 'E', 'P', 'R', 0, 0, 1),
  (402, 4, NULL, 'M', 900009, NULL, NULL, 'UN', 0.5, 0.5, 'F', 'U', NULL, NULL, 'E', 'P', 'R', 0, 0, 2),
  -- MASSA SUINA BASE, with the seasoning again
  (601, 6, NULL, 'M', 900001, NULL, NULL, 'KG', 70, 69, 'F', 'F', NULL, 2, 'M', 'P', 'P', 0, 0, 1),
  (602, 6, NULL, 'M', 900002, NULL, NULL, 'KG', 28, 27.5, 'F', 'F', NULL, 2, 'M', 'P', 'P', 0, 0, 2),
  (603, 6, NULL, 'C', NULL, 2, NULL, 'CX', 0.1, 0.1, 'F', 'F', NULL, 3, 'I', 'P', 'R', 0, 0, NULL),
  -- LINGUICA CALABRESA DEFUMADA
  (501, 5, NULL, 'C', NULL, 6, NULL, 'KG', 0.95, 0.95, 'F', 'F', NULL, 3, 'M', 'P', 'R', 0, 0, NULL),
  (502, 5, NULL, 'M', 900014, NULL, NULL, 'KG', 0.02, 0.02, 'F', 'F', NULL, 3, 'I', 'P', 'R', 1, 0, 1),
  (503, 5, NULL, 'M', 900008, NULL, NULL, 'UN', 4, 4, 'U', 'U', NULL, 4, 'E', 'P', 'R', 0, 0, 2),
  (504, 5, NULL, 'C', NULL, 4, NULL, 'CX', 0.1, 0.1, 'F', 'F', NULL, 6, 'E', 'S', 'R', 0, 0, NULL);
INSERT INTO zorpa_pcp.ficha_tecnica_item_sub VALUES (1, 107, 900008), (2, 301, 900013), (3, 502, 900004);
INSERT INTO zorpa_pcp.ficha_tecnica_item_cor VALUES (1, 110, 3, 900012);
-- A small stored PDF document for the sausage.
UPDATE zorpa_pcp.ficha_tecnica
   SET caminho_documento = '/srv/documentos/ficha-linguica-toscana.pdf',
       arquivo_pdf = convert_to(E'%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n'
         || E'2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n'
         || E'3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\n'
         || E'trailer<</Root 1 0 R>>\n%%EOF\n', 'LATIN1')
 WHERE id_ficha_tecnica = 1;
UPDATE zorpa_ven.produto SET id_ficha_tecnica = 1 WHERE codigo_produto = 100005;
SELECT setval('zorpa_pcp.sq_ficha_tecnica', 100), setval('zorpa_pcp.sq_ficha_tecnica_item', 1000),
       setval('zorpa_pcp.sq_ficha_tecnica_cor', 100), setval('zorpa_pcp.sq_ficha_tecnica_unidade', 100),
       setval('zorpa_pcp.sq_ficha_tecnica_processo', 100), setval('zorpa_pcp.sq_ficha_tecnica_item_cor', 100),
       setval('zorpa_pcp.sq_ficha_tecnica_item_sub', 100);

-- The sausage's technical-sheet report: texts, GTINs, standards, languages,
-- nutrition, pictures (a PNG named .jpg among them) and two revisions.
UPDATE zorpa_ven.produto
   SET descricao_ministerio = 'LINGUICA FRESCAL SUINA', sif = '1234', registro_rotulo = '0456/2024',
       quantidade_minima_pecas = 18, quantidade_maxima_pecas = 22, limite_peso_minimo = 0.22, limite_peso_maximo = 0.28,
       tipo_embalagem_primaria = 'BJ', temperatura_conservacao = '0 a 4 C',
       caracteristica_produto = 'Produto cru, temperado, obtido de carne suina e toucinho, embutido em tripa natural. '
         || 'Cor rosada, odor caracteristico, textura firme.' || chr(10) || 'Sem gluten.',
       descritivo_embalagem_primaria = 'Bandeja de isopor B2 envolta em filme PVC, 5 unidades de 1 kg por caixa.',
       descritivo_emb_secundaria = 'Caixa de papelao ondulado 20 kg, etiqueta termica na lateral.',
       usuario_criacao = 'ORBUSER', data_criacao = '2024-05-10'
 WHERE codigo_produto = 100005;
UPDATE zorpa_rh.funcionario SET nome = 'ANA PAULA SOUZA' WHERE username = 'ORBUSER';
UPDATE zorpa_ven.produto_ean SET codigo_ean = codigo_barra, codigo_empresa = 1;
INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, descricao, referencia, tipo_padrao)
  SELECT v.id, p.sequencial_produto, v.descricao, v.referencia, v.tipo
    FROM zorpa_ven.produto p,
         (VALUES (9001, 'Salmonella sp', 'Ausencia em 25 g', 'M'), (9002, 'Coliformes a 45 C', '5 x 10^3 UFC/g', 'M'),
                 (9003, 'Cor', 'Rosada', 'Q'), (9004, 'pH', '5,6 a 6,2', 'Q')) v(id, descricao, referencia, tipo)
   WHERE p.codigo_produto = 100005;
INSERT INTO zorpa_ven.produto_pcp (id, sequencial_produto, id_idioma, descricao_ministerio)
  SELECT nextval('zorpa_ven.sq_produto_pcp'), p.sequencial_produto, v.idioma, v.descricao
    FROM zorpa_ven.produto p, (VALUES (2, 'FRESH PORK SAUSAGE'), (3, 'EMBUTIDO FRESCO DE CERDO')) v(idioma, descricao)
   WHERE p.codigo_produto = 100005;
INSERT INTO zorpa_ven.tabela_nutricional (id, sequencial_produto, descricao, quantidade, percentual_diario)
  SELECT 9000 + v.n, p.sequencial_produto, v.descricao, v.quantidade, v.vd
    FROM zorpa_ven.produto p,
         (VALUES (1, 'Valor energetico', 236, '12%'), (2, 'Carboidratos', 1.2, '0%'), (3, 'Proteinas', 15, '20%'),
                 (4, 'Gorduras totais', 19, '35%'), (5, 'Sodio', 820, '34%')) v(n, descricao, quantidade, vd)
   WHERE p.codigo_produto = 100005;
INSERT INTO zorpa_pcp.imagens_ficha_tecnica (id, sequencial_produto, tipo_imagem, descricao, nome_arquivo, arquivo)
  SELECT 9000 + v.n, p.sequencial_produto, v.tipo, v.descricao, v.nome, decode(v.imagem, 'base64')
    FROM zorpa_ven.produto p,
         (VALUES (1, 'PR', 'Peca inteira', 'peca.jpg', 'iVBORw0KGgoAAAANSUhEUgAAAEAAAAAwCAIAAAAuKetIAAAAXUlEQVR42u3XMQ0AIAwEQIQhAp0oqRJ0YKBMXSBc0vGH3vT5tmKmF6Ond1u+AQAAAACUAK88esoDAAAAANQAmhgAAADAHtDEAAAAAPaAJgYAAACwBzQxAAAAwHeADfE0CUs9FNouAAAAAElFTkSuQmCC'), (2, 'PR', 'Corte transversal', 'corte.png', 'iVBORw0KGgoAAAANSUhEUgAAAEAAAAAwCAIAAAAuKetIAAAAXklEQVR42u3XoQ0AIAwEQAZjMEZkCDSaEVigqBoIl1S+6KnPlzFXeLX18G7LFwAAAACAFOCVR095AAAAAIAcQBMDAAAA2AOaGAAAAMAe0MQAAAAA9oAmBgAAAPgOsAHb2BV4Qz9s8AAAAABJRU5ErkJggg=='),
                 (3, 'EP', 'Bandeja', 'bandeja.png', 'iVBORw0KGgoAAAANSUhEUgAAAEAAAAAwCAIAAAAuKetIAAAAXklEQVR42u3XoQ0AIAwEQAZjMEZkCDSaEVigqBoIl1S+6KnPlzFXeLX18G7LFwAAAACAFOCVR095AAAAAIAcQBMDAAAA2AOaGAAAAMAe0MQAAAAA9oAmBgAAAPgOsAHb2BV4Qz9s8AAAAABJRU5ErkJggg=='), (4, 'ES', 'Caixa', 'caixa.png', 'iVBORw0KGgoAAAANSUhEUgAAAEAAAAAwCAIAAAAuKetIAAAAXUlEQVR42u3XMQ0AIAwEQIQhAp0oqRJ0YKBMXSBc0vGH3vT5tmKmF6Ond1u+AQAAAACUAK88esoDAAAAANQAmhgAAADAHtDEAAAAAPaAJgYAAACwBzQxAAAAwHeADfE0CUs9FNouAAAAAElFTkSuQmCC')) v(n, tipo, descricao, nome, imagem)
   WHERE p.codigo_produto = 100005;
INSERT INTO zorpa_pcp.revisao_ficha_tecnica (sequencial_produto, numero_revisao, data_revisao, descritivo)
  SELECT p.sequencial_produto, v.numero, v.data::timestamp, v.texto
    FROM zorpa_ven.produto p,
         (VALUES (1, '2024-08-01', 'Inclusao da tabela nutricional'), (1, '2024-08-01', 'Nova foto da peca'),
                 (2, '2025-01-15', 'Troca da tripa de colageno por tripa natural')) v(numero, data, texto)
   WHERE p.codigo_produto = 100005;
