-- Customers, postal codes and cities, and the payable titles of entry notes.
CREATE TABLE zorpa_fin.cliente (
  codigo_cliente numeric PRIMARY KEY,
  id_entidade numeric,
  razao_social varchar(120),
  nome_fantazia varchar(120),
  endereco varchar(120),
  numero varchar(10),
  bairro varchar(60),
  inscricao_estadual varchar(20),
  cidade varchar(60),
  cep varchar(10),
  uf varchar(2),
  cgc varchar(20),
  fone varchar(20),
  fax varchar(20),
  tipo_pessoa varchar(3)
);

CREATE TABLE zorpa_fin.cep (
  cep varchar(10) PRIMARY KEY,
  codigo_cidade numeric
);

CREATE TABLE zorpa_fin.cidade (
  id_cidade numeric PRIMARY KEY,
  descricao varchar(60),
  uf varchar(2)
);

CREATE TABLE zorpa_fin.especie_titulo (
  sequencial_especie_titulo numeric PRIMARY KEY,
  codigo_especie varchar(6)
);

CREATE TABLE zorpa_fin.titulo_pagar (
  numero_titulo varchar(20),
  data_vencimento timestamp(0),
  valor numeric,
  sequencial_nota_entrada numeric,
  sequencial_especie_titulo numeric
);

DO $$
DECLARE t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['cliente', 'cep', 'cidade', 'especie_titulo', 'titulo_pagar'] LOOP
    EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE ON zorpa_fin.%I
                    FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings()', t || '_empty_strings', t);
  END LOOP;
END $$;
