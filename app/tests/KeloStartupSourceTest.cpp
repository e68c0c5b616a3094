#include "KeloStartupSource.h"
#include "KeloChooseKelo.h"
#include "KeloDBConnectionClass.h"
#include "KeloDemoDataClass.h"
#include "KeloTransactionClass.h"
#include "ModalAnswer.h"
#include "TKeloMainFrame.h"
#include "TKeloSimpleKeloDataSetViewForm.h"
#include "TKeloTripDiagramForm.h"
#include "TempDirSandbox.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>

#include <sstream>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>
#include <vector>

namespace {

class KeloStartupSourceTest : public testing::Test {
protected:
    std::string File(const char* name) const {
        return QDir(sandbox.Path()).filePath(name).toStdString();
    }
    kelo_test::TempDirSandbox sandbox;
};

TEST_F(KeloStartupSourceTest, WithoutAFileTheBuiltInDataIsUsed) {
    KeloStartupSourceType startup = OpenStartupSource("");
    ASSERT_FALSE(startup.source.IsNull());
    EXPECT_EQ(KeloFindTransaction(startup.source), nullptr);
    EXPECT_EQ(startup.source->GetKeloSet()->GetCount(), 176);
}

TEST_F(KeloStartupSourceTest, AMissingFileIsCreatedFromTheBuiltInDataAndThenReopened) {
    const std::string path = File("plan.db");
    KeloDataPtrClass source = OpenStartupSource(path).source;
    ASSERT_FALSE(source.IsNull());
    EXPECT_NE(KeloFindTransaction(source), nullptr);
    source->DeleteKelo("100");
    source = KeloDataPtrClass();
    source = OpenStartupSource(path).source;
    ASSERT_FALSE(source.IsNull());
    EXPECT_EQ(source->GetKeloSet()->GetCount(), 175);
}

TEST_F(KeloStartupSourceTest, AFileThatIsNoDatabaseGetsAnErrorBoxAndStaysAsItWas) {
    const std::string path = File("notes.txt");
    {
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("shopping list\n");
    }
    kelo_test::MessageBoxAnswer answer(QMessageBox::Ok);
    EXPECT_TRUE(OpenStartupSourceOrReport(path).IsNull());
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_EQ(answer.Last().title, "Kelo");
    EXPECT_EQ(answer.Last().icon, QMessageBox::Critical);
    EXPECT_TRUE(answer.Last().text.contains(QStringLiteral("не является базой данных Kelo")))
        << answer.Last().text.toStdString();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "shopping list\n");
}

TEST_F(KeloStartupSourceTest, EachFileGivenToDatabaseGetsARussianAnswer) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> prepare;
        bool opens;
        QString textPart; // of the error, or of the refusal to save
    };
    const QString readOnly = QStringLiteral("защищён от записи");
    const std::vector<Case> cases = {
        {"empty.db", [](const QString& p) { QFile(p).open(QIODevice::WriteOnly); }, true, {}},
        {"folder.db", [](const QString& p) { QDir().mkpath(p); }, false, "это папка, а не файл"},
        {"no/such/folder/plan.db", [](const QString&) {}, false, "Не удаётся создать базу данных"},
        {"locked.db",
         [](const QString& p) {
             OpenStartupSource(p.toStdString());
             QFile(p).setPermissions(QFileDevice::ReadOwner);
         },
         true, readOnly},
    };
    for (const Case& c : cases) {
        // The superuser may write any file: there is no read-only file to be had.
        if (c.textPart == readOnly && ::geteuid() == 0)
            continue;
        const std::string path = File(c.name);
        c.prepare(QString::fromStdString(path));
        KeloStartupSourceType startup = OpenStartupSource(path);
        EXPECT_EQ(!startup.source.IsNull(), c.opens) << c.name;
        const QString& text = c.opens ? startup.saveRefusal : startup.error;
        EXPECT_TRUE(c.textPart.isEmpty() ? text.isEmpty() : text.contains(c.textPart))
            << c.name << ": " << text.toStdString();
        if (c.opens) {
            EXPECT_EQ(startup.source->GetKeloSet()->GetCount(), 176) << c.name;
        } else { // SQLite's own words come after the sentence, in brackets
            EXPECT_TRUE(text.contains(QRegularExpression(" \\(.+\\)\\.$"))) << text.toStdString();
        }
    }
}

TEST_F(KeloStartupSourceTest, ThePlannersPlanIsMadeOnceInTheDataFolderAndKeepsItsWork) {
    KeloStartupSourceType first = OpenPlannersPlan();
    ASSERT_FALSE(first.source.IsNull()) << first.error.toStdString();
    EXPECT_TRUE(QString::fromStdString(first.file).startsWith(sandbox.DataFolder()));
    EXPECT_TRUE(first.saveRefusal.isEmpty());
    first.source->DeleteKelo("100");
    first = KeloStartupSourceType();
    KeloStartupSourceType again = OpenPlannersPlan();
    ASSERT_FALSE(again.source.IsNull());
    EXPECT_EQ(again.source->GetKeloSet()->GetCount(), 175);
    EXPECT_EQ(RememberedPlanFile(), again.planName.toStdString());
    // The built-in data says why it cannot be saved, and how to keep work.
    EXPECT_TRUE(OpenStartupSource("").saveRefusal.contains("--database"));
}

TEST_F(KeloStartupSourceTest, AServerThatRefusesTheConnectionIsNamedWithoutThePassword) {
    for (const char* conninfo : {"postgresql://anna:Sekret42@127.0.0.1:1/winter",
                                 "host=127.0.0.1 port=1 dbname=winter password=Sekret42"}) {
        const KeloStartupSourceType startup = OpenStartupSource(conninfo);
        EXPECT_TRUE(startup.source.IsNull());
        EXPECT_TRUE(startup.error.contains("winter")) << startup.error.toStdString();
        EXPECT_TRUE(startup.error.contains("127.0.0.1")) << startup.error.toStdString();
        EXPECT_FALSE(startup.error.contains("Sekret42")) << startup.error.toStdString();
        EXPECT_FALSE(QFile::exists(conninfo));
    }
}

TEST_F(KeloStartupSourceTest, ACopyGoesIntoANewFileOnlyAndPrintsItsCounts) {
    ASSERT_FALSE(OpenStartupSource(File("plan.db")).source.IsNull());
    OpenStartupSource(File("plan.db")).source->FindKelo("100")->SetName("COPIED");
    std::ostringstream out, err;
    ASSERT_EQ(RunKeloCopyDatabaseCommand(File("plan.db"), File("copy.db"), out, err), 0)
        << err.str();
    EXPECT_NE(out.str().find("176 kelos, 2139 timetable rows, 441 stops, 569 links and 23 bus"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(OpenStartupSource(File("copy.db")).source->FindKelo("100")->GetName(), "COPIED");
    // Neither an existing file nor a missing plan is written or made.
    EXPECT_EQ(RunKeloCopyDatabaseCommand(File("copy.db"), File("plan.db"), out, err), 2);
    EXPECT_EQ(RunKeloCopyDatabaseCommand(File("none.db"), File("new.db"), out, err), 2);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(File("none.db"))));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(File("new.db"))));
}

// `--database FILE` shows the choice list while the whole file is checked behind it. A sound
// plan goes on as before; a damage only the whole check sees (a time outside the day) is
// refused as soon as the list closes, before any window opens.
TEST_F(KeloStartupSourceTest, APlanCheckedBehindTheChoiceListIsRefusedWhenDamaged) {
    const std::string sound = File("sound.db");
    ASSERT_FALSE(OpenStartupSource(sound).source.IsNull());
    KeloStartupSourceType soundStart = OpenStartupSourceCheckingBehind(sound);
    ASSERT_TRUE(soundStart.awaitWholeCheck);
    EXPECT_EQ(soundStart.awaitWholeCheck(), QString());

    const std::string path = File("damaged.db");
    ASSERT_FALSE(OpenStartupSource(path).source.IsNull());
    {
        KeloDBConnectionClass raw(path, KeloDBConnectionClass::ModeType::OpenExisting, 0);
        raw.Execute("UPDATE entry SET arrival = 5000 WHERE id = (SELECT min(id) FROM entry)");
    }
    EXPECT_TRUE(OpenStartupSource(path).error.contains(QStringLiteral("повреждена")));

    KeloStartupSourceType startup = OpenStartupSourceCheckingBehind(path);
    ASSERT_FALSE(startup.source.IsNull()) << startup.error.toStdString();
    TKeloMainFrame frame(startup);
    frame.showMaximized();
    kelo_test::MessageBoxAnswer answer(QMessageBox::Ok);
    {
        kelo_test::WhenModal<TKeloSimpleKeloDataSetViewForm> choose(
            [](auto* choice) { ChooseKelo(choice, "02\xCF"); });
        frame.DoFlightDiagramActionExecute();
    }
    ASSERT_EQ(answer.Count(), 1);
    EXPECT_TRUE(answer.Last().text.contains(QStringLiteral("повреждена")))
        << answer.Last().text.toStdString();
    EXPECT_TRUE(frame.MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(frame.PlanRefused());
    EXPECT_FALSE(frame.isVisible());
    EXPECT_FALSE(frame.TrustPlan()); // asked again, as start-up does after the list
}

TEST_F(KeloStartupSourceTest, TheChoiceListAndTheDiagramWindowsReadTheDatabase) {
    const std::string kelo02P = "02\xCF";
    KeloDataPtrClass source = OpenStartupSource(File("plan.db")).source;
    ASSERT_FALSE(source.IsNull());
    source->DeleteKelo("100");
    source->FindKelo(kelo02P)->SetName("FROM THE FILE");

    TKeloMainFrame frame(source);
    frame.showMaximized();
    int offered = 0;
    {
        kelo_test::WhenModal<TKeloSimpleKeloDataSetViewForm> choose([&](auto* choice) {
            offered = choice->RowCount();
            ChooseKelo(choice, kelo02P);
        });
        frame.DoFlightDiagramActionExecute();
    }
    EXPECT_EQ(offered, 175);
    ASSERT_EQ(frame.MdiArea()->subWindowList().size(), 1);
    auto* form = qobject_cast<TKeloTripDiagramForm*>(frame.MdiArea()->subWindowList()[0]->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->EditBuffer()->FindKelo(kelo02P)->GetName(), "FROM THE FILE");
    EXPECT_NE(form->Diagram().GetTransaction(), nullptr);
    // The window's kelos are the line's, chosen by the same rule as over the built-in data.
    const std::vector<std::string>& line = form->Diagram().GetLineStopCodes();
    EXPECT_EQ(form->EditBuffer()->GetKeloSet()->GetCount(),
              MakeBuiltInSource(line)->GetKeloSet()->GetCount());
}

} // namespace
