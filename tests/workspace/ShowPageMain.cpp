// Shows the workspace on one of its pages without a tab, over a small sample of
// companies, projects and subprojects, for looking at it on a real display:
//     px_show_page <page index>   (PX_SHOW_GRAB=file.png saves a picture and ends)
// The pages have no way in from the main window, so the look script starts this instead.
#include "TestDatabase.h"
#include "controls/DatePicker.h"
#include "data/DateTimes.h"
#include "data/MainDataModule.h"
#include "platform/Platform.h"
#include "workspace/Workspace.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

namespace {

void addSample(px::TestDatabase& db) {
    db.exec("UPDATE Companies SET Name = 'Harbour Works Ltd', Address = '1 Quay Street', "
            "Tel1 = '555 0100', Fax = '555 0199', MainActivities = 'Cranes, docks and "
            "shipyards.', Comments = 'Long-standing customer.'");
    const qint64 project =
        db.insert("Projects", {{"CompanyID", 1}, {"Name", "New quay"}, {"Code", "NQ-26"}});
    const qint64 sub = db.insert("SubProjects", {{"ProjectID", project},
                                                 {"Name", "Container cranes"},
                                                 {"Code", "CC-2"},
                                                 {"SubProjectTypeID", 3},
                                                 {"SizeID", 3},
                                                 {"Comments", "Two cranes, delivery in spring."}});
    db.insert("SubProjects", {{"ProjectID", project}, {"Name", "Lighting"}, {"Code", "LT-1"}});
    const std::pair<int, QDate> steps[] = {
        {1, QDate(2026, 1, 12)}, {2, QDate(2026, 2, 3)}, {3, QDate(2026, 3, 20)}};
    for (const auto& [status, date] : steps)
        db.insert(
            "SubProjectHistory",
            {{"SubProjectID", sub}, {"SubProjectStatusID", status}, {"Date", px::toDays(date)}});
    const struct {
        const char* name;
        bool maker, user, influencer, purchaser, keeper;
        int weight;
    } people[] = {
        {"Ann Archer", true, false, false, false, false, 95},
        {"Bob Baker", false, true, true, false, false, 60},
        {"Cid Carter", false, false, false, true, false, 90},
        {"Dee Dunn", false, false, false, false, true, 20},
        // Long names and a shared one, as a real buying centre has them.
        {"Maximiliane von Hohenzollern-Sigmaringen", false, true, false, false, false, 15},
        {"Daniel Moore", false, false, true, false, false, 40},
    };
    const qint64 other = db.insert("Companies", {{"Name", "Northern Lighthouse Engineering"}});
    db.insert("People", {{"CompanyID", other}, {"Name", "Daniel Moore"}});
    for (const auto& p : people) {
        const qint64 person = db.insert("People", {{"CompanyID", 1}, {"Name", p.name}});
        db.insert("Business", {{"PersonID", person},
                               {"SubProjectID", sub},
                               {"SPDecisionMaker", p.maker},
                               {"SPUser", p.user},
                               {"SPInfluencer", p.influencer},
                               {"SPPurchaser", p.purchaser},
                               {"SPGateKeeper", p.keeper},
                               {"SPWeight", p.weight}});
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    px::installPlatform(px::makeQtPlatform());
    const int page = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    px::TestDatabase db;
    addSample(db);
    px::MainDataModule data;
    px::openDataModule(data, db);
    px::Workspace workspace(data);
    workspace.choosePages(page);
    workspace.show();
    // PX_SHOW_GRAB=file.png: a picture of the window is saved there, and the program ends.
    const QString grab = qEnvironmentVariable("PX_SHOW_GRAB");
    if (!grab.isEmpty())
        QTimer::singleShot(1500, &workspace, [&] {
            workspace.grab().save(grab);
            app.quit();
        });
    return app.exec();
}
