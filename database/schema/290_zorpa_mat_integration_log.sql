-- The log of every request sent to an outside integration (the APIs and
-- their resources: 280_zorpa_frame.sql). Written by the change notices
-- through their own connection, which commits each row at once.

CREATE SEQUENCE zorpa_mat.sq_integracao_log;

CREATE TABLE zorpa_mat.integracao_log (
  id_integracao_log     numeric PRIMARY KEY,
  id_integracao_recurso numeric NOT NULL REFERENCES zorpa_mat.integracao_recurso,
  timestamp_log         timestamp(0) NOT NULL,
  identificador         varchar(200),
  chave                 varchar(200),
  situacao              varchar(100),
  json_envio            text,
  json_retorno          text,
  mensagem_retorno      text,
  resolve_integracao    numeric(1) NOT NULL,
  -- The newer row that resolved this one; set before that row is written.
  id_resolve_integracao numeric
);

-- The pending rows of one request key, looked up before every new row.
CREATE INDEX integracao_log_pendente ON zorpa_mat.integracao_log (id_integracao_recurso, chave, identificador)
  WHERE resolve_integracao = 1;

-- Oracle has no empty strings: '' written into the log is stored as NULL.
CREATE TRIGGER integracao_log_empty_strings BEFORE INSERT OR UPDATE ON zorpa_mat.integracao_log
  FOR EACH ROW EXECUTE FUNCTION oracle.replace_empty_strings();
