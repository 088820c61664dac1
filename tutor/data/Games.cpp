/*
 * Reads the game list and maps a game number to its template id and a template id to its name: the
 * list goes through one Statement over sortedgames, the two look-ups through LookupValue on
 * templates.
 */
#include "data/Games.h"

#include "data/Database.h"
#include "data/Lookup.h"
#include "data/Statement.h"

namespace Games {

QStringList entries() {
    QStringList list;
    Statement st(DB(), QStringLiteral("SELECT GameNumber, gamename FROM sortedgames"));
    while (st.step())
        list << st.value(0).toString() + QStringLiteral(". ") + st.value(1).toString();
    return list;
}

int templateIdOf(int gameNumber) {
    return LookupValue(QStringLiteral("templates"), QStringLiteral("Template_id"),
                       QStringLiteral("GameNumber"), gameNumber)
        .toInt();
}

QString nameOf(int templateId) {
    return LookupValue(QStringLiteral("templates"), QStringLiteral("GameName"),
                       QStringLiteral("Template_ID"), templateId)
        .toString();
}

} // namespace Games
