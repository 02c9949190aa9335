// Copying control settings for control array elements created at run time.
#include "platform/ui/ControlArray.h"

#include <QMetaProperty>
#include <algorithm>

namespace ui {

void copyControlSettings(const QObject *from, QObject *to)
{
    // Name, visibility, checked and down state stay each element's own.
    static const QByteArrayView kept[] = {"objectName", "visible", "checked", "down"};
    const QMetaObject *meta = from->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || !property.isDesignable()
            || std::find(std::begin(kept), std::end(kept), QByteArrayView(property.name())) != std::end(kept)) {
            continue;
        }
        // Each remaining property is written to the copy with the value read from the model.
        property.write(to, property.read(from));
    }
}

} // namespace ui
