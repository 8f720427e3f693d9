/*
 * Turns flat query rows into a technical sheet's tree, held as a vector in which a node names its
 * parent by index. Rows are read into LinhaItem, ordered under their parents by ordena and
 * converted to TOption. Where a component node is placed, acrescenta calls desdobraComponente,
 * which reads that component's rows and goes through ordena again, so the recursion follows the
 * component graph. The path of sheets passed down ends it on a cycle. The text functions format a
 * node for display.
 */
#include "technical_sheet/ArvoreFicha.h"

#include "platform/db/Query.h"
#include "platform/ui/Language.h"

#include <QStringList>

#include <algorithm>
#include <unordered_map>

namespace orbelan::technical_sheet {

int imagemDoTipo(const QString& tipo)
{
    if (tipo == QLatin1String("C"))
        return ImagemComponente;
    if (tipo == QLatin1String("G"))
        return ImagemGrupo;
    return ImagemMateriaPrima;
}

namespace {

// A field that is absent or null counts as 0, which the tree code reads as no parent or no
// component.
double numero(const db::Query& q, const char* campo)
{
    const db::Field* f = q.findField(campo);
    return f && !f->isNull() ? f->asFloat() : 0;
}

QString texto(const db::Query& q, const char* campo)
{
    const db::Field* f = q.findField(campo);
    return f ? QString::fromStdString(f->asString()) : QString();
}

} // namespace

LinhaItem LinhaItem::daConsulta(const db::Query& q, const char* campoNivel)
{
    LinhaItem l;
    l.id = numero(q, "ID_FICHA_TECNICA_ITEM");
    l.pai = numero(q, "ID_FICHA_TECNICA_ITEM_PAI");
    l.level = numero(q, campoNivel);
    l.descricao = texto(q, "DESCRICAO_ITEM");
    l.unidade = texto(q, "CODIGO_UNIDADE_MEDIDA");
    l.descConsumoPrevisto = texto(q, "DESC_CONSUMO_PREVISTO");
    l.descConsumoReal = texto(q, "DESC_CONSUMO_REAL");
    l.componente = numero(q, "ID_FICHA_TECNICA_COMPONENTE");
    l.tipo = texto(q, "TIPO");
    l.ficha = numero(q, "ID_FICHA_TECNICA");
    l.quantidade = numero(q, "QUANTIDADE");
    l.consumoReal = numero(q, "CONSUMO_REAL");
    l.cor = texto(q, "DESCRICAO_COR");
    return l;
}

TOption LinhaItem::opcao() const
{
    TOption o;
    o.IdFichaTecnicaItem = id;
    o.level = level;
    o.descricao = descricao;
    o.IdFichaTecnicaComponente = componente;
    o.Tipo = tipo;
    o.IdFichaTecnica = ficha;
    o.Quantidade = quantidade;
    o.Und_Previsto = unidade;
    o.desc_consumo_previsto = descConsumoPrevisto;
    o.ConsumoReal = consumoReal;
    o.Und_Real = unidade;
    o.desc_consumo_real = descConsumoReal;
    o.Cor = cor;
    return o;
}

QString formataConsumo(double valor)
{
    return valor == 0 ? QStringLiteral(" ") : textoNumero(valor);
}

QString textoNumero(double valor)
{
    // The C locale gives a point and no group separators, so the one point can be swapped for the
    // session's separator at the end. With a decimal comma 1234.5 becomes "1234,5", and 1e20 goes
    // from "1e+20" to "1E20".
    QString t = QLocale::c().toString(valor, 'g', 15);
    if (t.contains(QLatin1Char('e')))
        t = t.toUpper().replace(QLatin1String("E+"), QLatin1String("E"));
    return t.replace(QLatin1Char('.'), ui::sessionLocale().decimalPoint());
}

QString textoNo(const TOption& o)
{
    return QStringList{o.descricao, formataConsumo(o.Quantidade), o.Und_Previsto, o.desc_consumo_previsto,
                       formataConsumo(o.ConsumoReal), o.Und_Real, o.desc_consumo_real}
        .join(QLatin1Char(';'));
}

namespace {

// Appends `no` and, for a component, its unfolding right after it.
void acrescenta(std::vector<NoArvore>& arvore, NoArvore no, const std::vector<double>& caminho,
                const LeComponente& leComponente)
{
    const int indice = static_cast<int>(arvore.size());
    // The component and the level are read here because the node is moved from below.
    const double componente = no.opcao.Tipo == QLatin1String("C") ? no.opcao.IdFichaTecnicaComponente : 0;
    const double nivel = no.opcao.level;
    arvore.push_back(std::move(no));
    if (componente == 0)
        return;
    for (auto& filho : desdobraComponente(componente, nivel, caminho, leComponente)) {
        // Parent indexes of the unfolding count from its own start, so they are shifted to where
        // it lands. For a component at index 4, a parent of -1 becomes 4 and a parent of 0 becomes
        // 5.
        filho.pai = filho.pai < 0 ? indice : filho.pai + indice + 1;
        arvore.push_back(std::move(filho));
    }
}

// Places rows under their parents (first node of the parent key), children
// after their parent in display order: a parent's children in row order.
std::vector<NoArvore> ordena(const std::vector<LinhaItem>& linhas, bool orfaosNoTopo, std::vector<double> caminho,
                             const LeComponente& leComponente)
{
    struct Pendente {
        const LinhaItem* linha;
        std::vector<int> filhos;
    };
    std::vector<Pendente> nos;
    std::vector<int> raizes;
    std::unordered_map<double, int> porId;
    for (const auto& linha : linhas) {
        // Only rows already read can be found, so a parent must come before its children. With
        // rows 1 (top), 2 (under 1) and 3 (under 9), montaArvore drops 3, while an unfolding puts
        // it at the top.
        const auto pai = linha.pai == 0 ? porId.end() : porId.find(linha.pai);
        const bool achou = pai != porId.end();
        // A dropped row is not registered either, so the rows below it are dropped in turn.
        if (!achou && linha.pai != 0 && !orfaosNoTopo)
            continue;
        const int indice = static_cast<int>(nos.size());
        nos.push_back({&linha, {}});
        (achou ? nos[pai->second].filhos : raizes).push_back(indice);
        // emplace keeps the first node when an id repeats, and later children go under that one.
        porId.emplace(linha.id, indice);
    }
    std::vector<NoArvore> arvore;
    std::function<void(int, int)> visita = [&](int indice, int pai) {
        // The index is taken before the unfolding is appended. A component at 0 with two unfolded
        // nodes has its own first child row at 3, still with parent 0.
        const int aqui = static_cast<int>(arvore.size());
        acrescenta(arvore, {nos[indice].linha->opcao(), pai}, caminho, leComponente);
        for (int filho : nos[indice].filhos)
            visita(filho, aqui);
    };
    for (int raiz : raizes)
        visita(raiz, -1);
    return arvore;
}

} // namespace

std::vector<NoArvore> desdobraComponente(double componente, double nivel, std::vector<double> caminho,
                                         const LeComponente& leComponente)
{
    // The test comes before the rows are read, which is what stops a cycle. If sheet 10 holds 20
    // and 20 holds 10, the inner 10 stays folded. The path is passed by value, so the same
    // component can still unfold in two separate branches.
    if (std::find(caminho.begin(), caminho.end(), componente) != caminho.end())
        return {};
    caminho.push_back(componente);
    return ordena(leComponente(componente, nivel), true, std::move(caminho), leComponente);
}

std::vector<NoArvore> montaArvore(double ficha, const std::vector<LinhaItem>& linhas, const LeComponente& leComponente)
{
    return ordena(linhas, false, {ficha}, leComponente);
}

} // namespace orbelan::technical_sheet
