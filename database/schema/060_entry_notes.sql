-- Entry notes (incoming invoices) and what their printed forms read.
-- Tables that other subsystems also keep are created when missing and given
-- the columns the forms need, so the files load in any order.

CREATE TABLE IF NOT EXISTS zorpa_fis.empresa (codigo_empresa numeric PRIMARY KEY);
ALTER TABLE zorpa_fis.empresa ADD COLUMN IF NOT EXISTS razao_social varchar(100);

CREATE TABLE IF NOT EXISTS zorpa_ven.entidade (id_entidade numeric PRIMARY KEY);
ALTER TABLE zorpa_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric,
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS tipo_entidade varchar(1),
  ADD COLUMN IF NOT EXISTS regime_especial varchar(1),
  ADD COLUMN IF NOT EXISTS fone varchar(30),
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20),
  ADD COLUMN IF NOT EXISTS rg_inscricao varchar(30),
  ADD COLUMN IF NOT EXISTS endereco varchar(100),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(60),
  ADD COLUMN IF NOT EXISTS cep varchar(9),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2);

CREATE TABLE IF NOT EXISTS zorpa_fin.cliente (codigo_cliente numeric PRIMARY KEY);
ALTER TABLE zorpa_fin.cliente
  ADD COLUMN IF NOT EXISTS id_entidade numeric REFERENCES zorpa_ven.entidade,
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS nome_fantazia varchar(100),
  ADD COLUMN IF NOT EXISTS endereco varchar(100),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(60),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS cep varchar(9),
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(30),
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS fone varchar(30),
  ADD COLUMN IF NOT EXISTS fax varchar(30),
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1);

CREATE TABLE IF NOT EXISTS zorpa_mat.fornecedor (codigo_fornecedor numeric PRIMARY KEY);
ALTER TABLE zorpa_mat.fornecedor ADD COLUMN IF NOT EXISTS id_entidade numeric REFERENCES zorpa_ven.entidade;

CREATE TABLE IF NOT EXISTS zorpa_fin.cidade (id_cidade numeric PRIMARY KEY);
ALTER TABLE zorpa_fin.cidade
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2);

CREATE TABLE IF NOT EXISTS zorpa_fin.cep (cep varchar(9) PRIMARY KEY);
ALTER TABLE zorpa_fin.cep ADD COLUMN IF NOT EXISTS codigo_cidade numeric REFERENCES zorpa_fin.cidade;

CREATE TABLE IF NOT EXISTS zorpa_pec.propriedade_rural (id_propriedade_rural numeric PRIMARY KEY);
ALTER TABLE zorpa_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(30),
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS bairro varchar(60),
  ADD COLUMN IF NOT EXISTS cep varchar(9);

CREATE TABLE IF NOT EXISTS zorpa_ven.transportadora (sequencial_transportadora numeric PRIMARY KEY);
ALTER TABLE zorpa_ven.transportadora
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(30),
  ADD COLUMN IF NOT EXISTS endereco varchar(100),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(60),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10);

CREATE TABLE IF NOT EXISTS zorpa_fis.classificacao_fiscal (id_classificacao_fiscal numeric PRIMARY KEY);
ALTER TABLE zorpa_fis.classificacao_fiscal
  ADD COLUMN IF NOT EXISTS codigo_ncm varchar(10),
  ADD COLUMN IF NOT EXISTS codigo_classificacao varchar(10);

CREATE TABLE IF NOT EXISTS zorpa_mat.material (codigo_material numeric PRIMARY KEY);
ALTER TABLE zorpa_mat.material
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS id_classificacao_fiscal numeric REFERENCES zorpa_fis.classificacao_fiscal,
  ADD COLUMN IF NOT EXISTS tipo_material varchar(1);

CREATE TABLE IF NOT EXISTS zorpa_mat.categoria_nota_entrada (sequencial_categoria_entrada numeric PRIMARY KEY);
ALTER TABLE zorpa_mat.categoria_nota_entrada
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS frete varchar(1);

-- Natures of operation by their fiscal code (CFOP, "1.102").
CREATE TABLE IF NOT EXISTS zorpa_mat.natureza_operacao (codigo_natureza_operacao varchar(10) PRIMARY KEY);
ALTER TABLE zorpa_mat.natureza_operacao ADD COLUMN IF NOT EXISTS nome varchar(100);

CREATE TABLE IF NOT EXISTS zorpa_mat.nota_entrada (sequencial_nota_entrada numeric PRIMARY KEY);
ALTER TABLE zorpa_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS nota_entrada numeric,
  ADD COLUMN IF NOT EXISTS codigo_fornecedor numeric REFERENCES zorpa_mat.fornecedor,
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric REFERENCES zorpa_fin.cliente,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric REFERENCES zorpa_fis.empresa,
  ADD COLUMN IF NOT EXISTS especie varchar(5),
  ADD COLUMN IF NOT EXISTS serie varchar(5),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_entrada timestamp(0),
  ADD COLUMN IF NOT EXISTS total_produtos numeric(15,2),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS frete numeric(15,2),
  ADD COLUMN IF NOT EXISTS observacoes varchar(2000),
  ADD COLUMN IF NOT EXISTS despesas_acessorias numeric(15,2),
  ADD COLUMN IF NOT EXISTS descontos numeric(15,2),
  ADD COLUMN IF NOT EXISTS uso_interno varchar(1),
  ADD COLUMN IF NOT EXISTS especie_volumes varchar(20),
  ADD COLUMN IF NOT EXISTS peso_bruto numeric(15,3),
  ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,3),
  ADD COLUMN IF NOT EXISTS sequencial_categoria_entrada numeric REFERENCES zorpa_mat.categoria_nota_entrada,
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric,
  ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric REFERENCES zorpa_ven.transportadora,
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS sequencial_lancamento numeric,
  ADD COLUMN IF NOT EXISTS origem varchar(1),
  -- The note's nature of operation and, for a return, the nature whose name
  -- the forms print; read through the server functions below.
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao varchar(10) REFERENCES zorpa_mat.natureza_operacao,
  ADD COLUMN IF NOT EXISTS natureza_devolucao varchar(10) REFERENCES zorpa_mat.natureza_operacao;

CREATE TABLE IF NOT EXISTS zorpa_mat.item_entrada (
  sequencial_item_entrada numeric PRIMARY KEY
);
ALTER TABLE zorpa_mat.item_entrada
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric REFERENCES zorpa_mat.nota_entrada,
  ADD COLUMN IF NOT EXISTS codigo_material numeric REFERENCES zorpa_mat.material,
  ADD COLUMN IF NOT EXISTS quantidade_und numeric(15,4),
  ADD COLUMN IF NOT EXISTS unidade_entrada varchar(6),
  ADD COLUMN IF NOT EXISTS valor_unitario_item numeric(18,6),
  ADD COLUMN IF NOT EXISTS valor_unitario numeric(18,6),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15,2),
  ADD COLUMN IF NOT EXISTS detalhes varchar(200),
  ADD COLUMN IF NOT EXISTS codigo_situacao_tributaria varchar(3),
  ADD COLUMN IF NOT EXISTS icms numeric(5,2),
  ADD COLUMN IF NOT EXISTS ipi numeric(5,2),
  ADD COLUMN IF NOT EXISTS valor_ipi numeric(15,2),
  ADD COLUMN IF NOT EXISTS sequencial_material numeric;
CREATE INDEX IF NOT EXISTS item_entrada_nota ON zorpa_mat.item_entrada (sequencial_nota_entrada);

CREATE TABLE IF NOT EXISTS zorpa_fin.especie_titulo (sequencial_especie_titulo numeric PRIMARY KEY);
ALTER TABLE zorpa_fin.especie_titulo ADD COLUMN IF NOT EXISTS codigo_especie varchar(5);

CREATE TABLE IF NOT EXISTS zorpa_fin.titulo_pagar (sequencial_titulo_pagar numeric PRIMARY KEY);
ALTER TABLE zorpa_fin.titulo_pagar
  ADD COLUMN IF NOT EXISTS numero_titulo varchar(20),
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS valor numeric(15,2),
  ADD COLUMN IF NOT EXISTS sequencial_nota_entrada numeric REFERENCES zorpa_mat.nota_entrada,
  ADD COLUMN IF NOT EXISTS sequencial_especie_titulo numeric REFERENCES zorpa_fin.especie_titulo;
CREATE INDEX IF NOT EXISTS titulo_pagar_nota ON zorpa_fin.titulo_pagar (sequencial_nota_entrada);

-- Fiscal figures of a note. The ICMS base and value come from the items that
-- carry an ICMS rate; the IPI value from the items' IPI values.
CREATE OR REPLACE FUNCTION zorpa_mat.f_natureza_operacao(nota numeric) RETURNS varchar
  LANGUAGE sql STABLE AS
  $$ SELECT codigo_natureza_operacao FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = nota $$;

CREATE OR REPLACE FUNCTION zorpa_mat.natureza_devolucao(nota numeric) RETURNS varchar
  LANGUAGE sql STABLE AS
  $$ SELECT coalesce(natureza_devolucao, codigo_natureza_operacao)
       FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = nota $$;

CREATE OR REPLACE FUNCTION zorpa_mat.f_base_icms(nota numeric) RETURNS numeric
  LANGUAGE sql STABLE AS
  $$ SELECT coalesce(sum(valor_total), 0) FROM zorpa_mat.item_entrada
      WHERE sequencial_nota_entrada = nota AND icms > 0 $$;

CREATE OR REPLACE FUNCTION zorpa_mat.f_valor_icms(nota numeric) RETURNS numeric
  LANGUAGE sql STABLE AS
  $$ SELECT coalesce(round(sum(valor_total * icms / 100), 2), 0) FROM zorpa_mat.item_entrada
      WHERE sequencial_nota_entrada = nota AND icms > 0 $$;

CREATE OR REPLACE FUNCTION zorpa_mat.f_valor_ipi(nota numeric) RETURNS numeric
  LANGUAGE sql STABLE AS
  $$ SELECT coalesce(sum(valor_ipi), 0) FROM zorpa_mat.item_entrada WHERE sequencial_nota_entrada = nota $$;

CREATE OR REPLACE FUNCTION zorpa_mat.f_aliquota_icms(nota numeric) RETURNS numeric
  LANGUAGE sql STABLE AS
  $$ SELECT coalesce(max(icms), 0) FROM zorpa_mat.item_entrada WHERE sequencial_nota_entrada = nota $$;
