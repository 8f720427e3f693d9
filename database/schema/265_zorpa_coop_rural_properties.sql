-- The cooperative's rural properties of producers: the address and the
-- documents printed on the notes the company issues for a producer.
CREATE TABLE zorpa_coop.propriedade_rural (
  id_propriedade_rural numeric PRIMARY KEY,
  codigo_cliente numeric,
  descricao varchar(120),
  endereco varchar(120),
  bairro varchar(60),
  inscricao_estadual varchar(20),
  inscricao_produtor varchar(20),
  cnpj varchar(20),
  cidade varchar(60),
  cep varchar(10),
  uf varchar(2)
);
CREATE TRIGGER propriedade_rural_empty_strings BEFORE INSERT OR UPDATE ON zorpa_coop.propriedade_rural
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
