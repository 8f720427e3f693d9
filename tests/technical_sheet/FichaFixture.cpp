#include "tests/technical_sheet/FichaFixture.h"

#include "platform/ui/Language.h"

#include <QApplication>

#include <stdexcept>

namespace orbelan::technical_sheet::testing {

const char* const Fichas = R"SQL(
INSERT INTO zorpa_mat.unidade_medida VALUES ('KG', 'QUILOGRAMA'), ('UN', 'UNIDADE'), ('CX', 'CAIXA');
INSERT INTO zorpa_mat.material (codigo_material, nome, codigo_unidade_medida) VALUES
  (101, 'SAL', 'KG'), (102, 'PIMENTA', 'KG'), (103, 'CAIXA PAPELAO', 'UN'), (104, 'FILME', 'UN'),
  (105, 'CARNE SUINA', 'KG'), (106, 'ALHO', 'KG');
INSERT INTO zorpa_pcp.cor VALUES (1, 'VERMELHO'), (2, 'AZUL');
INSERT INTO zorpa_pcp.processo VALUES (1, 'MOAGEM'), (2, 'EMBUTIMENTO'), (3, 'EMBALAGEM');
INSERT INTO zorpa_pcp.ficha_tecnica (id_ficha_tecnica, codigo_ficha_tecnica, tipo, descricao, codigo_unidade_medida, fator) VALUES
  (1, 1, 'P', 'LINGUICA', 'KG', 1), (2, 2, 'C', 'TEMPERO', 'KG', 10), (3, 3, 'C', 'MIX ERVAS', 'KG', 1),
  (4, 4, 'C', 'VAZIA', 'UN', 1), (5, 5, 'C', 'CICLO A', 'KG', 1), (6, 6, 'C', 'CICLO B', 'KG', 1);
INSERT INTO zorpa_pcp.ficha_tecnica_cor VALUES (1, 1, 1);
INSERT INTO zorpa_pcp.ficha_tecnica_unidade VALUES (1, 2, 'CX', 5);
INSERT INTO zorpa_pcp.ficha_tecnica_processo VALUES (1, 1, 1, 1, 0, 0, 0, 1), (2, 1, 2, 4, 0, 0, 0, 0);
INSERT INTO zorpa_pcp.ficha_tecnica_item (id_ficha_tecnica_item, id_ficha_tecnica, id_ficha_tecnica_item_pai, tipo,
    codigo_material, id_ficha_tecnica_componente, descricao, codigo_unidade_medida, quantidade, consumo_real,
    tipo_consumo_previsto, tipo_consumo_real, especie, tipo_embalagem, forma_consumo, alteracao_producao,
    gera_item_sub_op, sequencia) VALUES
  (10, 1, NULL, 'G', NULL, NULL, 'EMBALAGEM', NULL, 0, 0, 'F', 'F', 'E', 'P', 'R', 0, 0, NULL),
  (11, 1, NULL, 'M', 105, NULL, NULL, 'KG', 0.8, 0.75, 'U', 'P', 'M', 'P', 'R', 0, 0, 1),
  (12, 1, NULL, 'C', NULL, 2, NULL, 'KG', 2.5, 2.5, 'F', 'F', 'I', 'P', 'R', 0, 0, 2),
  (13, 1, 10, 'M', 103, NULL, NULL, 'UN', 1, 1, 'F', 'U', 'E', 'S', 'R', 1, 0, 3),
  (14, 1, 10, 'C', NULL, 2, NULL, 'CX', 1, 1, 'F', 'F', 'I', 'P', 'R', 0, 0, 1),
  (15, 1, 10, 'C', NULL, 4, NULL, 'UN', 1, 1, 'F', 'F', 'I', 'P', 'R', 0, 0, 2),
  (20, 2, NULL, 'M', 101, NULL, NULL, 'KG', 0.2, 0, 'F', 'F', 'I', 'P', 'R', 0, 0, 1),
  (21, 2, NULL, 'C', NULL, 3, NULL, 'KG', 0.1, 0.1, 'F', 'F', 'I', 'P', 'R', 0, 0, 2),
  (30, 3, NULL, 'M', 102, NULL, NULL, 'KG', 1, 1, 'F', 'F', 'I', 'P', 'R', 0, 0, 1),
  (50, 5, NULL, 'C', NULL, 6, NULL, 'KG', 1, 1, 'F', 'F', 'I', 'P', 'R', 0, 0, NULL),
  (60, 6, NULL, 'C', NULL, 5, NULL, 'KG', 1, 1, 'F', 'F', 'I', 'P', 'R', 0, 0, NULL),
  (61, 6, NULL, 'M', 101, NULL, NULL, 'KG', 1, 1, 'F', 'F', 'I', 'P', 'R', 0, 0, 1);
INSERT INTO zorpa_pcp.ficha_tecnica_item_sub VALUES (1, 13, 104);
SELECT setval('zorpa_pcp.sq_ficha_tecnica', 100), setval('zorpa_pcp.sq_ficha_tecnica_item', 100),
       setval('zorpa_pcp.sq_ficha_tecnica_item_sub', 100), setval('zorpa_pcp.sq_ficha_tecnica_processo', 100),
       setval('zorpa_pcp.sq_ficha_tecnica_unidade', 100);
)SQL";

void criaAplicacao()
{
    static int argc = 1;
    static char nome[] = "test_technical_sheet";
    static char* argv[] = {nome, nullptr};
    if (!QApplication::instance()) {
        new QApplication(argc, argv);
        // The session's language, as DBSync selects it.
        ui::languageDispatcher().setActiveLanguage(ui::Language::Portuguese);
    }
}

FichaFixture::FichaFixture()
{
    banco.exec(Fichas);
    conexao = banco.connect();
    database.attach(conexao);
}

FichaFixture::~FichaFixture()
{
    database.close();
    PQfinish(conexao);
}

std::string FichaFixture::valor(const std::string& sql) const
{
    return banco.firstValue(sql, "");
}

} // namespace orbelan::technical_sheet::testing
