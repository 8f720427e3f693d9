/*
 * Walks the fields of the current record and stops at the first difference, with the dataset state
 * picking the test.
 */
#include "platform/db/RecordChanged.h"

#include "platform/db/Query.h"

namespace orbelan::db {

bool recordChanged(const Query* query)
{
    if (!query || !query->active())
        return false;
    const DatasetState state = query->state();
    if (state == DatasetState::Browse && query->recNo() < 0)
        return false;
    for (int i = 0; i < query->fieldCount(); ++i) {
        const Field& field = query->field(i);
        // BLOBs go by their modified flag, so their bytes are not turned into text for comparing.
        if (field.isBlob()) {
            if (field.modified())
                return true;
        } else if (state == DatasetState::Edit) {
            if (field.newValue().toString() != field.oldValue().toString())
                return true;
        } else if (state == DatasetState::Insert) {
            if (!field.isNull())
                return true;
        }
    }
    return false;
}

} // namespace orbelan::db
