// Opens Pellucor.px in the folder given and reads the contacts again and again, as
// Beaconet does beside a Pellucor that is writing. Prints the last count; exit code 1
// with the error's text on any failure.
#include "data/Connection.h"
#include "data/ConnectionString.h"
#include "data/DataError.h"
#include "data/DataSet.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: px_reader FOLDER ROUNDS\n");
        return 2;
    }
    try {
        px::Connection connection;
        connection.setConnectionString(px::buildConnectionString(
            QString::fromLocal8Bit(argv[1]), qEnvironmentVariable("PELLUCOR_DB_PASSWORD")));
        connection.open();
        px::DataSet people("PeopleCompanyDet", connection, "People");
        people.open();
        const int rounds = atoi(argv[2]);
        for (int i = 0; i < rounds; ++i)
            people.refresh();
        std::printf("%d\n", people.recordCount());
    } catch (const px::DataError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
