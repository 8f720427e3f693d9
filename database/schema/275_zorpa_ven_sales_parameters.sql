-- Sales parameters of each company: how its notes are numbered and whether
-- its entry-note form prints the note-type mark (IMPRIME_TIPO_NOTA 2 or 3).
CREATE TABLE zorpa_ven.parametros (
  codigo_empresa numeric PRIMARY KEY,
  controla_numeracao_nota numeric(1),
  especie varchar(10),
  serie varchar(10),
  imprime_tipo_nota numeric(1)
);
CREATE TRIGGER parametros_empty_strings BEFORE INSERT OR UPDATE ON zorpa_ven.parametros
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
