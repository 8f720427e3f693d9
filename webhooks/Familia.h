#pragma once

#include "platform/db/Query.h"
#include "webhooks/Conexao.h"
#include "webhooks/Notice.h"

#include <string>

namespace orbelan::webhooks {

// Change notices of product families.
class TFamilia {
public:
    explicit TFamilia(ConexaoSettings settings = ConexaoSettings::fromConfiguration());

    NoticeAnswer Post_Familia(const std::string& Aid_Familia, const std::string& AOperacao,
                             const std::string& AJsonRetorno);
    // Before-open step of the family query: refuses when Data_Base is not connected.
    void TFamiliaBeforeOpen(db::Query& query);

private:
    ConexaoSettings settings_;
    db::Query familia_{"Data_Base"}; // the family row ("TFamilia")
};

} // namespace orbelan::webhooks
