-- Rural properties of producers (the address printed on producer notes).
CREATE TABLE zorpa_pec.propriedade_rural (
  id_propriedade_rural numeric PRIMARY KEY,
  inscricao_produtor varchar(20),
  descricao varchar(120),
  bairro varchar(60),
  cep varchar(10)
);
CREATE TRIGGER propriedade_rural_empty_strings BEFORE INSERT OR UPDATE ON zorpa_pec.propriedade_rural
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
