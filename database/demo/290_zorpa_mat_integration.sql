-- The webhook endpoint of the change notices, configured but switched off:
-- an API without an address sends nothing. Set url (https://...), usuario and
-- senha to switch it on.
INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
VALUES (1, 'OrbelanWebhooks', NULL, NULL, NULL);

INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure,
                                          resolve_automatico)
VALUES (1, 1, 'Produtos', 'produtos', 0),
       (2, 1, 'Familia', 'familias', 0);
