/*
 * Fills a UserRights from one query: readUserRights opens kRightsSql and passes each of its three
 * columns through deniesRight.
 */
#include "framework/Rights.h"

#include "platform/db/Query.h"

namespace orbelan::framework {

bool deniesRight(const db::Value& value)
{
    // The null test comes first, so toFloat is not reached for a null value.
    return !value.isNull() && value.toFloat() == 1.0;
}

UserRights readUserRights(db::Database& database)
{
    db::Query query(database);
    query.sql().setText(kRightsSql);
    query.open();
    UserRights rights;
    rights.NO_Insert = deniesRight(query.fieldByName("NO_INSERT").value());
    rights.NO_Update = deniesRight(query.fieldByName("NO_UPDATE").value());
    rights.NO_Delete = deniesRight(query.fieldByName("NO_DELETE").value());
    return rights;
}

} // namespace orbelan::framework
