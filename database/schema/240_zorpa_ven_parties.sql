-- Entities (people and companies behind suppliers and customers) and carriers.
CREATE TABLE zorpa_ven.entidade (
  id_entidade numeric PRIMARY KEY,
  codigo_entidade numeric,
  nome varchar(120),
  tipo_entidade varchar(3),
  regime_especial varchar(3),
  fone varchar(20),
  cpf_cnpj varchar(20),
  rg_inscricao varchar(20),
  endereco varchar(120),
  numero varchar(10),
  bairro varchar(60),
  cidade varchar(60),
  cep varchar(10),
  uf varchar(2)
);

CREATE TABLE zorpa_ven.transportadora (
  sequencial_transportadora numeric PRIMARY KEY,
  razao_social varchar(120),
  cgc varchar(20),
  inscricao_estadual varchar(20),
  endereco varchar(120),
  numero varchar(10),
  bairro varchar(60),
  cidade varchar(60),
  uf varchar(2),
  placa_veiculo varchar(10)
);

CREATE TRIGGER entidade_empty_strings BEFORE INSERT OR UPDATE ON zorpa_ven.entidade
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
CREATE TRIGGER transportadora_empty_strings BEFORE INSERT OR UPDATE ON zorpa_ven.transportadora
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
