// What one pupil's account does with an installed tutor, without a screen: opens the
// installed data.mdb as the tutor does, adds a pupil, saves a result for them, and
// prints every pupil name it can read, one a line. Exit 1, with the reason, when the
// database refuses any of it.
//
// With a count, it saves that many results, one each time a line arrives on its
// standard input, as a pupil who sits on the score screen and then presses Hall of
// Fame: the database stays open in between. It says "open" once it is, and "saved N"
// after each save.
#include "data/Database.h"
#include "data/Pupils.h"
#include "data/Results.h"

#include <QDateTime>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s program-folder pupil-name [saves]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const bool waits = argc == 4;
    const int saves = waits ? std::atoi(argv[3]) : 1;
    try {
        OpenDataFile(folder + QStringLiteral("/data.mdb"));
        int id = Pupils::add(name);
        if (id == 0) id = Pupils::idOf(name);
        if (waits) {
            std::printf("open\n");
            std::fflush(stdout);
        }
        for (int i = 1; i <= saves; ++i) {
            char line[16];
            if (waits && !std::fgets(line, sizeof line, stdin)) return 3;
            Results::save({id, QStringLiteral("0:42"), QDateTime::currentDateTime(), 60, 30, 7});
            if (waits) {
                std::printf("saved %d\n", i);
                std::fflush(stdout);
            }
        }
        for (const QString& pupil : Pupils::sortedNames())
            std::printf("%s\n", qPrintable(pupil));
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
