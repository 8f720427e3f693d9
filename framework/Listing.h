#pragma once

#include "framework/ListingLayout.h"
#include "platform/report/Report.h"

#include <QImage>

#include <functional>

class QTableView;

namespace orbelan::framework {

// Where a listing's company logo comes from; it may throw.
using LogoSource = std::function<QImage()>;

// The logo source of every new listing: the frame installs the current
// company's (RetornaLogotipoEmpresa) when the library loads. Returns the
// previous one.
LogoSource setListingLogoSource(LogoSource source);

// Report bases of the automatic listings: A4 portrait, 10 mm margins; the
// logo and the title at the top of every page; the issuer, the issue date
// and the page number at the bottom. TF_Relatorio_Default prints nothing
// for empty data, TF_Relatorio_Default5 prints the page frame anyway.
class TF_Relatorio_Default {
public:
    TF_Relatorio_Default();
    virtual ~TF_Relatorio_Default() = default;

    void setLogoSource(LogoSource source) { logoSource_ = std::move(source); }
    // QRLabel1's caption.
    void setTitle(const QString& title);
    QString title() const;

    // The report ready to print; the first call loads the logo, and a logo
    // that cannot be read leaves the picture as designed.
    const report::Report& report();
    // Shows the report in the listings' preview window.
    void Preview();
    report::Band& pageHeader() { return report_.pageHeader; }
    report::Band& pageFooter() { return report_.pageFooter; }

protected:
    enum class Frame { Default, Default5 };
    explicit TF_Relatorio_Default(Frame frame);

    report::Report report_;

private:
    LogoSource logoSource_;
    bool logoLoaded_ = false;
};

class TF_Relatorio_Default5 : public TF_Relatorio_Default {
public:
    TF_Relatorio_Default5() : TF_Relatorio_Default(Frame::Default5) {}
};

// The columns of a table view in their shown order, with their titles,
// field names, widths and alignments; typeOf gives each model column's
// field type. Qt keeps no width for a hidden column: it gets the header's
// default section size.
std::vector<GridColumn> gridColumns(const QTableView& grid, const std::function<db::FieldType(int column)>& typeOf);

// Lists what a grid shows, one printed column per grid column.
class TF_Listagem : public TF_Relatorio_Default {
public:
    void CriaRelatorio(const QTableView& grid, const std::function<db::FieldType(int column)>& typeOf = {});
};

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    void CriaRelatorio(const QTableView& grid, GridKind kind,
                       const std::function<db::FieldType(int column)>& typeOf = {});
};

// Fills a listing's report with its column-header and detail bands over the
// grid's model (shared by both listings).
void buildListing(report::Report& report, const QAbstractItemModel* data, const ListingLayout& layout,
                  ListingKind listing);

} // namespace orbelan::framework
