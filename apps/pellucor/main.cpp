#include "platform/Platform.h"
#include "shell/PellucorApplication.h"
#include "shell/PellucorStartup.h"

int main(int argc, char** argv) {
    px::PellucorApplication app(argc, argv);
    px::installPlatform(px::makeQtPlatform());
    // The database lies beside the executable, whatever the working directory.
    return px::runPellucor(QCoreApplication::applicationFilePath());
}
