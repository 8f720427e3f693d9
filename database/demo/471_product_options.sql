-- The option defaults a new product gets (manual orders allowed, shipped by
-- reader by default), which the loaded catalogue lacks.
UPDATE zorpa_ven.produto
   SET permite_pedido_sem_leitor = 1, forma_expedicao_padrao = 'L'
 WHERE permite_pedido_sem_leitor IS NULL;
-- The frozen chuck is produced automatically and grouped by batch: received
-- and shipped by pallet label with pallets mandatory, as the option rules
-- keep it; its standard weight varies within its limits.
UPDATE zorpa_ven.produto
   SET forma_movimentacao = 'L', forma_recebimento = 'EP', regra_saida = 'EP', paletizacao_obrigatoria = 1,
       imprimir_etiqueta_produto = 0, utiliza_atualizacao_etq_recp = 0, permite_peso_padrao = 1,
       tipo_peso_padrao = 'V', variacao_peso_padrao_minimo = 2, variacao_peso_padrao_maximo = 5
 WHERE codigo_produto = 100005;
-- The chilled chuck ships on several labels, prints them, and its weight is
-- checked against limits.
UPDATE zorpa_ven.produto
   SET multiplas_etq_expedicao = 1, multiplas_etq_expedicao_imp = 1, validar_limite_peso = 1, tipo_limite_peso = 'L',
       limite_peso_minimo = 18, limite_peso_maximo = 22
 WHERE codigo_produto = 100001;
