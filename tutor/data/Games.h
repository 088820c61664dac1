#pragma once

#include <QString>
#include <QStringList>

// The games of data.mdb: the view sortedgames and the table templates.
namespace Games {

// One entry per row of sortedgames, in its order: GameNumber, ". ", gamename.
QStringList entries();

// The Template_id of the first game numbered `gameNumber`; 0 when there is none.
int templateIdOf(int gameNumber);

// The GameName of template `templateId`, as text; "0" (the look-up's not-found
// value) when there is no such template.
QString nameOf(int templateId);

} // namespace Games
