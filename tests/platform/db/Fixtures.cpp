/*
 * Fills a test database with two separate sets of linked rows, one around entry notes and one
 * around technical sheets. Each loader calls ensureSuiteBasics and then sends its INSERTs as one
 * batch, with referenced rows ahead of the rows that point to them. Both insert materials 700 and
 * 701, so running both on one database would try to insert those twice. Their signature is the one
 * QueryCaseTest takes as its Load argument.
 */
#include "tests/platform/db/Fixtures.h"

#include "tests/platform/db/TranslationRunner.h"

namespace orbelan::testing {

// The ids tie the rows together: note 1 leads to supplier 200 and entity 100, which customer 900
// shares, and its property's postal code leads to city 400. Note 1 carries a plate different from
// its carrier's, so a result shows which of the two was used. The item values add up to the note
// totals, 600 + 400 = 1000 for note 1; keep that when changing an amount.
void loadEntryNotes(const TestDatabase& database)
{
    ensureSuiteBasics(database);
    // Several INSERTs name no columns and so depend on the column order of their tables. Item
    // material 799 has no row in material on purpose, and 701 and 703 have no fiscal
    // classification, which gives outer joins something to miss.
    database.exec(R"(
        INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'FRIGORIFICO MODELO');
        INSERT INTO zorpa_mat.categoria_nota_entrada VALUES (10, 'COMPRA DE BOVINOS PARA ABATE DIRETO DO PRODUTOR RURAL', 0);
        INSERT INTO zorpa_ven.entidade VALUES
          (100, 1234, 'JOAO DA SILVA', 'F', NULL, '6533330000', '123.456.789-01', 'RG-77', 'RUA A', '10', 'CENTRO', 'CUIABA', '78000-000', 'MT'),
          (101, 55, 'PEDRO SOUZA', 'F', NULL, NULL, '987.654.321-00', 'RG-88', 'RUA B', NULL, 'PORTO', 'CACERES', '78200-000', 'MT');
        INSERT INTO zorpa_mat.fornecedor VALUES (200, 100, 'JOAO DA SILVA', NULL, NULL), (201, 101, 'PEDRO SOUZA', NULL, NULL);
        INSERT INTO zorpa_fin.cliente (codigo_cliente, id_entidade, razao_social) VALUES (900, 100, 'CLIENTE UM');
        INSERT INTO zorpa_pec.propriedade_rural VALUES (300, 'PR-9', 'FAZENDA BOA VISTA', 'ZONA RURAL', '78100-000');
        INSERT INTO zorpa_fin.cidade VALUES (400, 'VARZEA GRANDE', 'MT');
        INSERT INTO zorpa_fin.cep VALUES ('78100-000', 400);
        INSERT INTO zorpa_ven.transportadora VALUES
          (500, 'PROPRIO', '12345678000190', 'IE-5', 'ROD BR 364', 'KM 5', 'DISTRITO', 'CUIABA', 'MT', 'ABC1234');
        INSERT INTO zorpa_mat.natureza_operacao VALUES (1102, 'COMPRA PARA INDUSTRIALIZACAO'), (1202, 'DEVOLUCAO DE VENDA');
        INSERT INTO zorpa_mat.estado VALUES ('MT', 'MATO GROSSO');
        INSERT INTO zorpa_fis.classificacao_fiscal VALUES (800, 1, '01022990', 'BOVINOS VIVOS', 1);
        INSERT INTO zorpa_mat.material (codigo_material, nome, id_classificacao_fiscal) VALUES
          (700, 'BOI GORDO', 800), (701, 'VACA', NULL), (702, 'NOVILHA', 800), (703, 'BEZERRO', NULL);
        INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, codigo_fornecedor, origem,
            data_emissao, sequencial_categoria_entrada, id_propriedade_rural, sequencial_transportadora, placa_veiculo, valor_total)
          VALUES (1, 101, 1, 200, 'D', '2024-03-05 10:20:00', 10, 300, 500, 'NOTA111', 1000),
                 (2, 102, 1, 201, NULL, '2024-03-06', 10, NULL, NULL, NULL, 500),
                 (3, 103, 1, 201, NULL, '2024-03-07', 10, NULL, NULL, 'XYZ9876', 50);
        INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade_und, valor_total, detalhes, icms)
          VALUES (1, 700, 10, 600, NULL, 12), (1, 701, 5, 400, 'VACA ESPECIAL', 0), (2, 702, 3, 500, NULL, 7),
                 (3, 799, 1, 50, 'AVULSO', 0);
        INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (5, 700, 'BOI'), (6, 701, 'VACA');
    )");
}

// In sheet 1 the ids run against the sequence: item 11 comes before item 10, so a walk by sequence
// gives 11, 12, 13, 14, 10, 15. Sheet 4 names sheet 5 twice, and sheet 5 leads to sheet 6, so
// expanding it reaches materials 700 and 701 two times each. Following sheets 7 and 8 without a
// check for cycles would not end. Sheets 2 and 3 have no items.
void loadTechnicalSheets(const TestDatabase& database)
{
    ensureSuiteBasics(database);
    database.exec(R"(
        INSERT INTO zorpa_mat.material (codigo_material, nome) VALUES (700, 'BOI GORDO'), (701, 'VACA');
        INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, descricao)
          SELECT n, 'FICHA ' || n FROM generate_series(1, 8) n;
        INSERT INTO zorpa_pcp.ficha_tecnica_item
            (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, tipo, sequencia,
             id_ficha_tecnica_componente, especie, codigo_material)
          VALUES (10, 1, NULL, 'G', 2, NULL, NULL, NULL),
                 (11, 1, NULL, 'G', 1, NULL, NULL, NULL),
                 (12, 1, 11, 'M', 1, NULL, NULL, NULL),
                 (13, 1, 11, 'G', 2, NULL, NULL, NULL),
                 (14, 1, 13, 'M', 1, NULL, NULL, NULL),
                 (15, 1, NULL, 'M', 3, NULL, NULL, NULL),
                 (40, 4, NULL, 'C', 1, 5, NULL, NULL),
                 (41, 4, NULL, 'C', 2, 5, NULL, NULL),
                 (50, 5, NULL, 'C', 1, 6, NULL, NULL),
                 (51, 5, NULL, 'M', 2, NULL, 'E', 700),
                 (60, 6, NULL, 'M', 1, NULL, 'E', 701),
                 (70, 7, NULL, 'C', 1, 8, NULL, NULL),
                 (80, 8, NULL, 'C', 1, 7, NULL, NULL);
    )");
}

} // namespace orbelan::testing
