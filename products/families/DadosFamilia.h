#pragma once

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// What the family editor carries to its commit hook: the operation ("I",
// "U", "N") and whether the family change notice is due ("S"/"N").
struct AvisoFamilia {
    std::string Tipo_Operacao = "N";
    std::string EnviaWebHooks = "N";
};

// A family field that must be filled, its message and the editor's edit.
struct CampoObrigatorioFamilia {
    const char* campo;
    const char* mensagem;
    const char* edit;
};
const std::vector<CampoObrigatorioFamilia>& camposObrigatoriosFamilia();

// The family list's query Q_Familia with its update object, the new-family
// defaults, the checks before a family is posted, and the reads of the
// family editor's lookups.
class DadosFamilia {
public:
    explicit DadosFamilia(db::Database& database, AvisoFamilia& aviso);

    db::Query Q_Familia;
    db::UpdateSql Upd_Familia{"Upd_Familia"};

    // After a row is inserted: the code and the defaults; the notice is due.
    void novaFamilia(db::Query& familia);
    // Before a row is posted: with ATIVA_CAD_PRODUTO_SUPRIMENTO = 1 the
    // first empty required field shows its message, `foca` gets its edit and
    // the post ends silently; a renamed family calls for the notice.
    void validaFamilia(db::Query& familia, const std::function<void(const char* edit)>& foca);

    // Reopens Q_Familia on one family; true when it exists and a required
    // field is empty.
    bool abreParaCompletar(double codigoFamilia);

    // Exit checks of the family editor's code edits, on the row being
    // edited, with the text typed. Refusals show their message, empty what
    // they name and end with SilentAbort.
    void saidaIdentificacao(const std::string& codigo);
    void saidaAlmoxarifado(const std::string& codigo);
    void saidaUnidade(const std::string& codigo);
    void saidaMarca(const std::string& codigo);
    // An emptied EFD type, ICMS group or line clears its stored key too.
    void saidaTipoEfd(const std::string& codigo);
    void saidaGrupoIcms(const std::string& codigo);
    void saidaLinha(const std::string& codigo);

    // The commit hook's notice: nothing after a delete, for an operation
    // other than "I"/"U" or when none is due; a failure is raised as
    // "Erro ao comunicar com o WebHooks \r" + its message.
    void enviaAvisoFamilia(bool excluindo);

private:
    db::Database& database_;
    AvisoFamilia& aviso_;
    std::vector<std::string> sqlFamilia_;
};

// The lookups and exit-check reads of the family editor.
namespace FamiliaSql {

struct Pesquisa {
    std::vector<std::string> sql;
    bool wordSearch = false;
    std::vector<std::pair<std::string, db::Value>> parametros = {};
};
Pesquisa identificacao();
// The warehouses of every company.
Pesquisa almoxarifado();
Pesquisa unidade();
Pesquisa marca();
Pesquisa tipoEfd();
Pesquisa linha();
Pesquisa grupoIcms();

// A row's values by a code: null when there is none.
struct Referencia {
    db::Value chave;
    db::Value descricao;
};
std::optional<Referencia> tipoEfd(const std::string& codigo);
std::optional<Referencia> grupoIcms(const std::string& codigo);
std::optional<Referencia> linha(const std::string& codigo);
// The warehouse's name, whatever its company.
db::Value nomeAlmoxarifado(const db::Value& codigo);
// Descriptions by code (null when there is none).
db::Value descricaoIdentificacao(const db::Value& codigo);
db::Value descricaoUnidade(const db::Value& codigo);
db::Value descricaoMarca(const db::Value& codigo);

} // namespace FamiliaSql

} // namespace orbelan::products
