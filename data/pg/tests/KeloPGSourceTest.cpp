// The server source: setting up a plan, refusing what is not one, credentials that stay secret,
// two planners on one plan, and a server stopped in the middle of a save.
#include "Cp1251.h"
#include "KeloDBBuiltInExport.h"
#include "KeloDBConnectionClass.h"
#include "KeloDBDataClass.h"
#include "KeloDBOpen.h"
#include "KeloDBPlanCopy.h"
#include "KeloGtfsImporterClass.h"
#include "KeloPGPlanCopy.h"
#include "KeloPGTestSupport.h"
#include "KeloSchema.h"
#include "KeloSharedPlanSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

const std::string Kelo02P = Utf8ToCp1251("02П").bytes;

std::int64_t Count(KeloPGConnectionClass& connection, const std::string& table) {
    return connection.Query("SELECT count(*) FROM " + table).Int(0, 0);
}

KeloDataPtrClass OpenSource(const std::string& conninfo) {
    KeloPGOpenResultType opened = KeloPGOpen(conninfo);
    EXPECT_EQ(opened.status, KeloPGOpenStatusType::Ok) << opened.detail;
    return KeloDataPtrClass(new KeloPGDataClass(opened.connection, {}));
}

// Every row a plan writer is given, as text, to compare two plans.
struct RecordingWriter : KeloPlanWriterClass {
    void AddBus(const std::string& m, const std::string& c, std::int32_t n) override {
        rows.push_back("bus " + m + "|" + c + "|" + std::to_string(n));
    }
    void AddStop(const std::string& code, const std::string& name) override {
        rows.push_back("stop " + code + "|" + name);
    }
    void AddLink(const std::string& a, const std::string& b, float km) override {
        rows.push_back("link " + a + "|" + b + "|" + std::to_string(km));
    }
    void AddKelo(const std::string& number, const std::string& name,
                 const std::string& bus) override {
        rows.push_back("kelo " + number + "|" + name + "|" + bus);
    }
    void AddEntry(const std::string& stop, KeloTimeType arrival, KeloTimeType stay) override {
        rows.push_back("entry " + stop + "|" + std::to_string(arrival.GetTotalMinutes()) + "|" +
                       std::to_string(stay.GetTotalMinutes()));
    }
    void SetStopPosition(const std::string& code, double lat, double lon) override {
        rows.push_back("at " + code + "|" + std::to_string(lat) + "|" + std::to_string(lon));
    }
    void SetKeloFeedDetails(const std::optional<KeloFeedRouteType>& route,
                            const std::string& tripId) override {
        rows.push_back("route " +
                       (route ? route->id + "|" + route->shortName + "|" + route->longName + "|" +
                                    std::to_string(route->type)
                              : "none") +
                       " trip " + tripId);
    }
    void SetAgency(const KeloFeedAgencyType& a) override {
        rows.push_back("agency " + a.name + "|" + a.url + "|" + a.timezone + "|" + a.language);
    }
    void Commit() override { committed = true; }
    std::vector<std::string> rows;
    bool committed = false;
};

class KeloPGSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        KELO_REQUIRE_SERVER();
        database = std::make_unique<KeloPGTestDatabaseType>();
    }
    std::unique_ptr<KeloPGTestDatabaseType> database;
    KeloDBTempDirType dir;
};

} // namespace

TEST_F(KeloPGSourceTest, AnEmptyDatabaseIsFilledOnceFromTheBuiltInDataSet) {
    KeloPGOpenResultType opened = KeloPGOpen(database->ConnInfo());
    ASSERT_EQ(opened.status, KeloPGOpenStatusType::Ok) << opened.detail;
    EXPECT_TRUE(opened.created);
    KeloPGConnectionClass& db = *opened.connection;
    EXPECT_EQ(Count(db, "stop"), 441);
    EXPECT_EQ(2 * Count(db, "link"), 1138);
    EXPECT_EQ(Count(db, "bus"), 23);
    EXPECT_EQ(Count(db, "kelo"), 176);
    EXPECT_EQ(Count(db, "entry"), 2139);
    EXPECT_EQ(db.Query("SELECT version FROM kelo_schema").Int(0, 0), KeloSchemaVersion);
    EXPECT_EQ(KeloPGTableNames(db), (std::vector<std::string>{"agency", "bus", "entry", "kelo",
                                                              "kelo_schema", "link", "stop"}));
    KeloPGOpenResultType again = KeloPGOpen(database->ConnInfo());
    EXPECT_EQ(again.status, KeloPGOpenStatusType::Ok);
    EXPECT_FALSE(again.created);
}

struct RefusedCase {
    const char* name;
    const char* sql; // run on a plan (or, with `empty`, on an empty database) before opening
    bool empty;
    KeloPGOpenStatusType status;
    const char* words; // in the message
};

class KeloPGRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(KeloPGRefused, IsRefusedWithItsMessageAndLeftUntouched) {
    KELO_REQUIRE_SERVER();
    KeloPGTestDatabaseType database;
    if (!GetParam().empty) {
        ASSERT_EQ(KeloPGOpen(database.ConnInfo()).status, KeloPGOpenStatusType::Ok);
    }
    KeloPGConnectionClass raw(database.ConnInfo());
    raw.Execute(GetParam().sql);
    const std::vector<std::string> before = KeloPGTableNames(raw);
    const KeloPGOpenResultType opened = KeloPGOpen(database.ConnInfo());
    EXPECT_EQ(opened.status, GetParam().status);
    EXPECT_NE(opened.detail.find(GetParam().words), std::string::npos) << opened.detail;
    EXPECT_NE(opened.detail.find(database.name), std::string::npos) << opened.detail;
    EXPECT_EQ(KeloPGTableNames(raw), before);
}

INSTANTIATE_TEST_SUITE_P(
    Databases, KeloPGRefused,
    ::testing::Values(RefusedCase{"ForeignTables", "CREATE TABLE orders (id int)", true,
                                  KeloPGOpenStatusType::ForeignTables, "tables of another program"},
                      RefusedCase{"PlanBesideForeignTables", "CREATE TABLE orders (id int)", false,
                                  KeloPGOpenStatusType::ForeignTables, "tables of another program"},
                      RefusedCase{"NewerPlan", "UPDATE kelo_schema SET version = version + 1",
                                  false, KeloPGOpenStatusType::NewerVersion, "newer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeloPGSourceTest, AnOlderPlanIsUpgradedInPlace) {
    ASSERT_EQ(KeloPGOpen(database->ConnInfo()).status, KeloPGOpenStatusType::Ok);
    {
        KeloPGConnectionClass raw(database->ConnInfo());
        // A plan of the first version: no versions and none of what feeds added.
        raw.Execute("ALTER TABLE kelo DROP COLUMN version; DROP TABLE agency;"
                    "ALTER TABLE stop DROP COLUMN lat, DROP COLUMN lon;"
                    "ALTER TABLE kelo DROP COLUMN route_id, DROP COLUMN route_short_name,"
                    " DROP COLUMN route_long_name, DROP COLUMN route_type, DROP COLUMN trip_id;"
                    "UPDATE kelo_schema SET version = 1");
    }
    KeloPlannerType planner(OpenSource(database->ConnInfo()));
    EXPECT_EQ(planner.StoredVersion(Kelo02P), 1);
    EXPECT_EQ(planner.buffer->GetKeloSet()->GetCount(), 176);
}

TEST(KeloPGConnection, BadAddressesAndCredentialsGetTheirMessageWithoutThePassword) {
    KELO_REQUIRE_SERVER();
    const std::string port = std::getenv("PGPORT");
    const struct {
        std::string conninfo;
        const char* words;
    } cases[] = {
        {"postgresql://kelo:Sekret42@localhost:notaport/plan", "invalid integer value"},
        {"postgresql://postgres:Sekret42@localhost:" + port + "/postgres",
         "password authentication failed"},
        {"host=127.0.0.1 port=1 dbname=plan password=Sekret42", "on host \"127.0.0.1\""},
    };
    for (const auto& c : cases) {
        const KeloPGOpenResultType opened = KeloPGOpen(c.conninfo);
        EXPECT_EQ(opened.status, KeloPGOpenStatusType::CannotConnect) << c.conninfo;
        EXPECT_NE(opened.detail.find(c.words), std::string::npos) << opened.detail;
        EXPECT_EQ(opened.detail.find("Sekret42"), std::string::npos) << opened.detail;
    }
}

TEST_F(KeloPGSourceTest, TheLaterSaveOfOneKeloIsHeldBackAndTheRestIsWritten) {
    ASSERT_EQ(KeloPGOpen(database->ConnInfo()).status, KeloPGOpenStatusType::Ok);
    KeloPlannerType a(OpenSource(database->ConnInfo())), b(OpenSource(database->ConnInfo()));
    b.buffer->FindKelo("100")->SetName("B's 100");
    b.buffer->FindKelo(Kelo02P)->SetName("B's 02P");
    b.buffer->CreateKelo("NEW")->SetName("B's new");
    a.buffer->FindKelo(Kelo02P)->SetName("A's 02P");
    a.buffer->CreateKelo("NEW")->SetName("A's new");
    EXPECT_TRUE(a.SaveAll().heldBack.empty());

    const KeloDataCUApplyResultType result = b.SaveAll();
    ASSERT_TRUE(b.outcome.saved) << b.outcome.error;
    ASSERT_EQ(result.HeldBackNumbers(), (std::vector<std::string>{Kelo02P, "NEW"}));
    EXPECT_TRUE(result.heldBack[0].changedByOther && result.heldBack[1].changedByOther);
    KeloPlannerType check(OpenSource(database->ConnInfo()));
    EXPECT_EQ(check.Name(Kelo02P), "A's 02P");
    EXPECT_EQ(check.Name("100"), "B's 100");
    EXPECT_EQ(check.Name("NEW"), "A's new");
}

TEST_F(KeloPGSourceTest, TwoProcessesSavingOverlappingKelosLoseNoUpdate) {
    ASSERT_EQ(KeloPGOpen(database->ConnInfo()).status, KeloPGOpenStatusType::Ok);
    const std::string conninfo = database->ConnInfo();
    KeloRaceTwoPlanners([&] { return OpenSource(conninfo); }, dir.path);
}

TEST_F(KeloPGSourceTest, APlanCopiedFromAFileToTheServerAndBackIsTheSame) {
    KeloDBWriteBuiltInDataSet(dir.File("plan.db"));
    // What a feed gave: positions, the operator, routes with and without a trip id of their own.
    KeloDBOpen(dir.File("plan.db"))
        .connection->Execute(
            "UPDATE stop SET lat = 49.25 + id / 1000.0, lon = 28.5 WHERE id % 3 = 0;"
            "INSERT INTO agency(name, url, timezone, language) "
            "VALUES ('Oper', 'https://o.example', 'Europe/Kyiv', NULL);"
            "UPDATE kelo SET route_id = 'R' || (id % 4), route_short_name = 'r', "
            "route_long_name = '', route_type = 3, trip_id = 'T' || id WHERE id % 2 = 0;"
            "UPDATE kelo SET route_id = 'R9', route_short_name = '', route_long_name = 'long', "
            "route_type = 700 WHERE id = 1");
    RecordingWriter original;
    KeloDBReadPlan(*KeloDBOpen(dir.File("plan.db")).connection, original);
    KeloPGWriteNewPlan(database->ConnInfo(), [&](KeloPlanWriterClass& server) {
        KeloDBReadPlan(*KeloDBOpen(dir.File("plan.db")).connection, server);
    });
    KeloPGOpenResultType opened = KeloPGOpen(database->ConnInfo());
    ASSERT_EQ(opened.status, KeloPGOpenStatusType::Ok) << opened.detail;
    EXPECT_FALSE(opened.created);
    KeloDBPlanWriterClass back(dir.File("back.db"));
    KeloPGReadPlan(*opened.connection, back);
    RecordingWriter again;
    KeloDBReadPlan(*KeloDBOpen(dir.File("back.db")).connection, again);
    EXPECT_TRUE(again.committed);
    EXPECT_EQ(again.rows.size(), 23u + 441u + 569u + 176u + 2139u + 147u + 1u + 89u);
    EXPECT_EQ(again.rows, original.rows);
    // The server answers an export's bulk read as the file does.
    KeloPGDataClass server(opened.connection, {Kelo02P});
    const KeloFeedPlanType plan = server.ReadFeedPlan();
    EXPECT_EQ(plan, KeloDBDataClass(KeloDBOpen(dir.File("plan.db")).connection, {}).ReadFeedPlan());
    EXPECT_EQ(plan.kelos.size(), 176u);
    ASSERT_TRUE(plan.agency);
    EXPECT_EQ(plan.agency->timezone, "Europe/Kyiv");
    // A database holding a plan takes no second one.
    EXPECT_THROW(KeloPGWriteNewPlan(database->ConnInfo(), [](KeloPlanWriterClass&) {}),
                 KeloPGErrorClass);
}

TEST_F(KeloPGSourceTest, TheFeedNamesTheKelosAnotherSessionSavedToEveryWindow) {
    KeloPGOpenResultType opened = KeloPGOpen(database->ConnInfo());
    ASSERT_EQ(opened.status, KeloPGOpenStatusType::Ok);
    // Two windows over one connection, as the main frame's windows share it.
    KeloPGDataClass first(opened.connection, {}), second(opened.connection, {Kelo02P});
    KeloPlannerType b(OpenSource(database->ConnInfo()));
    EXPECT_TRUE(first.TakeChangedKelos().empty());
    EXPECT_TRUE(second.TakeChangedKelos().empty());
    b.buffer->FindKelo(Kelo02P)->SetName("B's 02P");
    b.buffer->CreateKelo("NEW")->SetName("new");
    EXPECT_TRUE(b.SaveAll().heldBack.empty());
    for (KeloChangeFeedClass* feed :
         {static_cast<KeloChangeFeedClass*>(&first), static_cast<KeloChangeFeedClass*>(&second)}) {
        // The notification travels on its own; the window's timer looks every second.
        std::vector<std::string> changed;
        for (int wait = 0; wait < 40 && changed.empty(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            changed = feed->TakeChangedKelos();
        }
        std::sort(changed.begin(), changed.end());
        EXPECT_EQ(changed, (std::vector<std::string>{Kelo02P, "NEW"}));
        EXPECT_TRUE(feed->TakeChangedKelos().empty());
    }
}

TEST_F(KeloPGSourceTest, AFeedImportedIntoTheServerKeepsWhatAnExportNeeds) {
    // The import writes straight into a server plan, as into a file.
    KeloGtfsImportOptionsType options;
    options.feed = KELO_GTFS_FIXTURE;
    KeloGtfsImportSummaryType summary;
    KeloPGWriteNewPlan(database->ConnInfo(), [&](KeloPlanWriterClass& server) {
        summary = KeloGtfsImporterClass().Run(options, server);
    });
    KeloDBPlanWriterClass file(dir.File("feed.db"));
    KeloGtfsImporterClass().Run(options, file);
    KeloPGOpenResultType opened = KeloPGOpen(database->ConnInfo());
    ASSERT_EQ(opened.status, KeloPGOpenStatusType::Ok) << opened.detail;
    const KeloFeedPlanType plan = KeloPGDataClass(opened.connection, {}).ReadFeedPlan();
    EXPECT_EQ(plan, KeloDBDataClass(KeloDBOpen(dir.File("feed.db")).connection, {}).ReadFeedPlan());
    ASSERT_EQ(plan.kelos.size(), summary.kelos);
    EXPECT_TRUE(plan.agency);
    EXPECT_TRUE(plan.stops.front().latitude);
    EXPECT_TRUE(plan.kelos.front().route);
    EXPECT_FALSE(plan.kelos.front().tripId.empty());
}

TEST_F(KeloPGSourceTest, CopiesSavedToTheServerKeepTheirOriginalsRoute) {
    ASSERT_EQ(KeloPGOpen(database->ConnInfo()).status, KeloPGOpenStatusType::Ok);
    KeloExpectRoutesCarried(OpenSource(database->ConnInfo()), Kelo02P, "100");
}
