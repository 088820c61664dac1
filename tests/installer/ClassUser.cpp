// What one pupil's account does with an installed tutor, without a screen: opens the
// installed data.mdb as the tutor does, adds a pupil, saves a result for them, and
// prints every pupil name it can read, one a line. Exit 1, with the reason, when the
// database refuses any of it.
#include "data/Database.h"
#include "data/Pupils.h"
#include "data/Results.h"

#include <QDateTime>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s program-folder pupil-name\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    try {
        OpenDataFile(folder + QStringLiteral("/data.mdb"));
        int id = Pupils::add(name);
        if (id == 0) id = Pupils::idOf(name);
        Results::save({id, QStringLiteral("0:42"), QDateTime::currentDateTime(), 60, 30, 7});
        for (const QString& pupil : Pupils::sortedNames())
            std::printf("%s\n", qPrintable(pupil));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
