-- Entry notes (incoming invoices), their items and what they point at.
CREATE TABLE zorpa_mat.nota_entrada (
  sequencial_nota_entrada numeric PRIMARY KEY,
  nota_entrada numeric,
  codigo_empresa numeric,
  codigo_fornecedor numeric,
  codigo_cliente numeric,
  especie varchar(10),
  serie varchar(10),
  origem varchar(3),
  data_emissao timestamp(0),
  data_entrada timestamp(0),
  total_produtos numeric,
  valor_total numeric,
  frete numeric,
  descontos numeric,
  despesas_acessorias numeric,
  observacoes text,
  uso_interno varchar(3),
  especie_volumes varchar(40),
  peso_bruto numeric,
  peso_liquido numeric,
  placa_veiculo varchar(10),
  sequencial_transportadora numeric,
  sequencial_categoria_entrada numeric,
  id_propriedade_rural numeric,
  situacao varchar(3),
  sequencial_lancamento numeric
);

-- A producer note (species NFP) takes its number from its company's note
-- sequence at its first print: no two numbered producer notes of a company
-- can hold the same number, whatever printed them.
CREATE UNIQUE INDEX nota_entrada_numero_produtor ON zorpa_mat.nota_entrada (codigo_empresa, nota_entrada)
  WHERE especie = 'NFP' AND uso_interno IS NOT NULL;

CREATE TABLE zorpa_mat.item_entrada (
  sequencial_nota_entrada numeric NOT NULL,
  sequencial_material numeric,
  codigo_material numeric,
  quantidade_und numeric,
  unidade_entrada varchar(6),
  valor_unitario_item numeric,
  valor_unitario numeric,
  valor_total numeric,
  detalhes varchar(240),
  codigo_situacao_tributaria varchar(3),
  icms numeric,
  ipi numeric,
  valor_ipi numeric
);

CREATE TABLE zorpa_mat.categoria_nota_entrada (
  sequencial_categoria_entrada numeric PRIMARY KEY,
  descricao varchar(80),
  frete numeric(1)
);

CREATE TABLE zorpa_mat.natureza_operacao (
  codigo_natureza_operacao numeric PRIMARY KEY,
  nome varchar(80)
);

CREATE TABLE zorpa_mat.nota_saida_sequencia (
  codigo_empresa numeric PRIMARY KEY,
  sequencia_nota numeric
);

CREATE TABLE zorpa_mat.conta_corrente_estoque (
  sequencial_material numeric PRIMARY KEY,
  documento numeric
);

CREATE TABLE zorpa_mat.tributacao_entrada (
  sequencial_nota_entrada numeric NOT NULL,
  codigo_tipo_imposto numeric,
  imposto_creditado numeric
);

CREATE TABLE zorpa_mat.fornecedor (
  codigo_fornecedor numeric PRIMARY KEY,
  id_entidade numeric,
  razao_social varchar(80),
  cgc varchar(20),
  nome_fantasia varchar(80)
);

CREATE TABLE zorpa_mat.estado (
  uf varchar(2) PRIMARY KEY,
  nome varchar(40)
);

DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['nota_entrada', 'item_entrada', 'categoria_nota_entrada', 'natureza_operacao',
                           'fornecedor', 'estado'] LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE ON zorpa_mat.%I
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t || '_empty_strings', t);
  END LOOP;
END $$;

-- Values the note layouts print, one per note. A note of origin 'D'
-- (a return) has the return nature; any other the purchase nature.
CREATE FUNCTION zorpa_mat.natureza_devolucao(nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN origem = 'D' THEN 1202 ELSE 1102 END
    FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = nota
$$;

CREATE FUNCTION zorpa_mat.f_natureza_operacao(nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT zorpa_mat.natureza_devolucao(nota) $$;

CREATE FUNCTION zorpa_mat.f_base_icms(nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(valor_total), 0) FROM zorpa_mat.item_entrada
   WHERE sequencial_nota_entrada = nota AND icms > 0
$$;

CREATE FUNCTION zorpa_mat.f_valor_icms(nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(round(sum(valor_total * icms / 100), 2), 0) FROM zorpa_mat.item_entrada
   WHERE sequencial_nota_entrada = nota AND icms > 0
$$;

CREATE FUNCTION zorpa_mat.f_valor_ipi(nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(valor_ipi), 0) FROM zorpa_mat.item_entrada WHERE sequencial_nota_entrada = nota
$$;

CREATE FUNCTION zorpa_mat.f_aliquota_icms(nota numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(icms), 0) FROM zorpa_mat.item_entrada WHERE sequencial_nota_entrada = nota
$$;
