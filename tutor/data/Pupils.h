#pragma once

#include <QString>
#include <QVector>

// The pupil register: the table Pupils and the view SortedPupils.
namespace Pupils {

struct Pupil {
    int id = 0;
    QString name;
};

QStringList sortedNames();          // SortedPupils, in its order
QVector<Pupil> all();               // Pupils, in the table's order
int idOf(const QString& name);      // case-blind; 0 when nobody has that name
QString nameOf(int id, bool* found = nullptr); // empty (and found false) when no such pupil

// Stores `name` exactly as given, unless a pupil of that name (in any letter case)
// exists. The check and the insert are one write transaction, so two tutors adding
// the same name at once store it once. Returns the new id, or 0 for a duplicate.
int add(const QString& name);

// Deletes exactly the pupil with this id; false when there was none.
// The pupil's results stay in Hall_of_Fame.
bool remove(int id);

} // namespace Pupils
