#pragma once

#include "platform/db/Value.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// The reads and writes of the product editor's child lists and row editors
// besides their queries: checks before a row is posted, the language
// texts, the copies from another product, and the lookups' statements.
class DadosFilhasProduto {
public:
    explicit DadosFilhasProduto(db::Database& database) : database_(database) {}

    // Language rows.
    struct TextosIdioma {
        QString descricao;
        QString descricaoMinisterio;
        bool unicode = false;
    };
    // The stored texts of a language row (decoded for a Unicode language).
    TextosIdioma textosIdioma(const db::Value& sequencialProduto, const db::Value& idProdutoPcp,
                              const db::Value& idIdioma);
    bool idiomaUnicode(const db::Value& idIdioma);
    // Writes the texts of a language row (hexadecimal for a Unicode language).
    void gravaTextosIdioma(const db::Value& sequencialProduto, const db::Value& idProdutoPcp,
                           const db::Value& idIdioma, const TextosIdioma& textos);

    // Sum of the saved certificate percentages of the product (0 without rows).
    double somaPercentualCertificado(const db::Value& sequencialProduto);
    // The next nutrition line number of the product.
    double proximoCodigoNutricional(const db::Value& sequencialProduto);
    // Copies every nutrition line of `origem` into `destino` and commits.
    void copiaTabelaNutricional(const db::Value& origem, const db::Value& destino);
    // Copies the standards of `tipo` of `origem` into `destino`, skipping the
    // lines `destino` already has, and commits.
    void copiaPadroes(const db::Value& origem, const db::Value& destino, const std::string& tipo);

    bool empresaComRegistroRotulo(const db::Value& sequencialProduto, const db::Value& empresa);
    // The warehouse when the user may work in its company.
    bool almoxarifadoPermitido(const db::Value& almoxarifado);
    struct Endereco {
        db::Value id;
        bool ativo = true;
    };
    // The address of a warehouse with that description.
    std::optional<Endereco> endereco(const QString& descricao, const db::Value& almoxarifado);
    bool outraUnidadePadrao(const db::Value& material, const db::Value& unidade);
    bool fornecedorDuplicado(const db::Value& material, const db::Value& fornecedor, const db::Value& codigoFornecedor,
                             const db::Value& sequencial);

    // The sheet's document: its path and the bytes stored with it, both
    // replaced in one statement (empty path and no bytes: no document).
    void gravaDocumento(const db::Value& idFicha, const QString& caminho, const QByteArray& conteudo);
    // The bytes stored with the sheet's document (empty when none).
    QByteArray documento(const db::Value& idFicha);
    // Pictures of the product's photo rows.
    void gravaImagem(const db::Value& idImagem, const QByteArray& conteudo);
    struct Imagem {
        QString nome;
        QByteArray conteudo;
    };
    std::optional<Imagem> imagem(const db::Value& idImagem);

    // The product sheet (type 'P') with a code: its key, description and document.
    struct Ficha {
        db::Value id, descricao, caminhoDocumento;
    };
    std::optional<Ficha> fichaProduto(const db::Value& codigo);
    bool existeFicha(const db::Value& codigo);
    // A product sheet for the product, committed at once.
    void criaFicha(const db::Value& id, const db::Value& descricao, const db::Value& unidade, const db::Value& codigo);

    // Lookup statements (result column first, description second).
    static std::string pesquisaIdioma();
    static std::string pesquisaFichaProduto();
    static std::string pesquisaEmpresaRotulo(const db::Value& sequencialProduto);
    static std::string pesquisaAlmoxarifado();
    // The caller refuses an empty warehouse first.
    static std::string pesquisaEndereco(const db::Value& almoxarifado);
    static std::string pesquisaUnidade();
    static std::string pesquisaIdentificacao();
    static std::string pesquisaFornecedor();
    static std::string pesquisaProdutoNutricional(const db::Value& sequencialProduto);
    static std::string pesquisaProdutoPadrao(const db::Value& sequencialProduto, const std::string& tipo);

private:
    db::Database& database_;
};

} // namespace orbelan::products
