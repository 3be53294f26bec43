#include "access/accessiblefactories.h"

#include "access/announcer.h"
#include "access/boardaccessible.h"
#include "access/clockaccessible.h"
#include "access/entryfieldaccessible.h"
#include "access/notice.h"
#include "access/readabletext.h"
#include "access/windowaccessible.h"

#include <QAccessible>

namespace trepix {

void InstallAccessibleFactories()
{
    // Each factory answers for its own classes only, so their order does
    // not matter.
    static const bool installed = [] {
        for (const QAccessible::InterfaceFactory factory :
             {WindowAccessibleFactory, BoardAccessibleFactory, ClockAccessibleFactory, AnnouncerAccessibleFactory,
              NotificationAccessibleFactory, EntryFieldAccessibleFactory, ReadableTextAccessibleFactory})
            QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

}  // namespace trepix
