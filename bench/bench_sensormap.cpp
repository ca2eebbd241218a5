// Loading the sensor catalogue: InitMap over a generated "sensormap.xml" of 2,000 sensors with five
// calibrations each, against reading the same file with the XML reader alone (opened the same way).
#include "BenchAppFolder.h"

#include "collect/sensors/GKDXSensorMap.h"
#include "core/GFileRef.h"
#include "core/GKRXStream.h"
#include "core/GTextUtils_Resources.h"
#include "core/GXMLReader.h"
#include "data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Sets the size of the generated file and is also the record count that BM_InitMap expects after
// each load.
const int kSensors = 2000;
const int kCalibrations = 5;

// Returns one calibration element. The values vary a little with the arguments so that records
// differ: K1 is the remainder of the sensor number by 97 with .5 appended, so sensor 100 gets 3.5.
// Only k = 0 has -1 decimal places, and only k = 1 carries a calculated column.
std::string Calibration(int sensor, int k) {
    const std::string n = std::to_string(k);
    return "      <Calibration IDName=\"cal" + n + "\" UserName=\"Range " + n + "\" Units=\"u" + n +
           "\" PrettyUnits=\"(u" + n + ")\" IDValue=\"" + std::to_string(20 + sensor) +
           "\" DDSIndex=\"-1\" RangeDesc=\"0 to " + n + "00\" ColumnName=\"Quantity " + n +
           "\" ShortColumnName=\"Q" + n + "\" ExperimentType=\"1\" DecimalPlaces=\"" + (k == 0 ? "-1" : "2") +
           "\" Trace=\"1\" LiveReadouts=\"1\" LegalMin=\"-10\" LegalMax=\"110\">\n"
           "        <Equation Type=\"1\" TessaroOp=\"1\" K0=\"-1.25\" K1=\"" +
           std::to_string(sensor % 97) +
           ".5\" K2=\"0.001\"/>\n"
           "        <DisplayRange YMin=\"0\" YMax=\"100\"/>\n" +
           (k == 1
                ? "        <CalcColumn0 Name=\"Rate\" ShortName=\"R\" Units=\"u/s\" DecimalPlaces=\"3\"/>\n"
                : "") +
           "      </Calibration>\n";
}

// Returns one sensor element with its calibrations. The number makes ID_Name unique, from S0 to
// S1999, while the remainder by 50 spreads the sensors over 50 families of 40 each.
std::string Sensor(int sensor) {
    const std::string id = "S" + std::to_string(sensor);
    std::string text = "  <Sensor ID_Name=\"" + id + "\" BaseID=\"" + std::to_string(20 + sensor) +
                       "\" NumAutoIDs=\"1\" Type=\"Analog5V\" CHType=\"analog-in\" DDS=\"" +
                       (sensor % 4 == 0 ? "1" : "0") +
                       "\">\n"
                       "    <LocalName>Sensor number " +
                       std::to_string(sensor) +
                       "</LocalName>\n"
                       "    <lname_base>Quantity</lname_base>\n    <sname_base>Q</sname_base>\n"
                       "    <URL>http://example.org/" +
                       id +
                       "</URL>\n"
                       "    <Hardware><Uncertainty>0.5</Uncertainty><AvgCurrent>2</AvgCurrent></Hardware>\n"
                       "    <CollectDefaults><Delta>0.5</Delta><NumSamples>360</NumSamples>"
                       "<ColumnName>Quantity</ColumnName><DefaultColumnShortName>Q</DefaultColumnShortName>"
                       "</CollectDefaults>\n"
                       "    <SensorFamily>Family " +
                       std::to_string(sensor % 50) +
                       "</SensorFamily>\n"
                       "    <UnitConversionFamily>Temperature</UnitConversionFamily>\n"
                       "    <ZeroSupported>1</ZeroSupported>\n    <ReverseSupported>1</ReverseSupported>\n"
                       "    <TervolaSourceSupported>1</TervolaSourceSupported>\n"
                       "    <AutoAddDigitalMeter>1</AutoAddDigitalMeter>\n"
                       "    <CalibrationList DefaultIndex=\"0\" DefaultCalIDName=\"cal0\">\n";
    // Counting starts at 0 because the list written above names cal0 as its default calibration.
    for (int k = 0; k < kCalibrations; ++k)
        text += Calibration(sensor, k);
    text += "    </CalibrationList>\n";
    // The same test as for the DDS attribute above, so exactly the sensors marked DDS="1" get burn
    // parameters: every fourth one, 500 of the 2,000. Keep the two conditions alike.
    if (sensor % 4 == 0)
        text += "    <BurnParams><SensorBurnRec><SensorLongName>Sensor</SensorLongName><CalibrationList>"
                "<Calibration DDSIndex=\"0\"><CalibrationCoefficientA>1</CalibrationCoefficientA>"
                "<Units>u0</Units></Calibration></CalibrationList></SensorBurnRec></BurnParams>\n";
    return text + "  </Sensor>\n";
}

// The catalogue in the run folder's support folder, without extensions.
void WriteCatalogue() {
    // Both benchmarks call this, and the library may enter each of them more than once; the flag
    // keeps the file from being built again.
    static bool written = false;
    if (written)
        return;
    written = true;
    // The folder is made before the catalogue's path is asked for and the file is written.
    bench::MakeAppFolder();
    // The unit table's equations, loaded with the catalogue, parse against the data world.
    static GDataWorld world(nullptr);
    GetStringByKey(L"IDSX_DATA");
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SensorMap Version=\"1.0\">\n";
    for (int sensor = 0; sensor < kSensors; ++sensor)
        text += Sensor(sensor);
    text += "</SensorMap>\n";
    GFileRef file;
    OSGetSensorMapFileRef(&file);
    const std::string path(WideToUTF8String(file.GetPathName()));
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a benchmark opens it.
    std::ofstream(path, std::ios::binary) << text;
    // Takes away an extensions file left in the folder, so that the generated file is the whole
    // catalogue. If there is none, remove fails and its result is ignored.
    OSGetSensorMapExtensionsFileRef(&file);
    std::remove(WideToUTF8String(file.GetPathName()).c_str());
}

void BM_ReadCatalogueXMLReaderAlone(benchmark::State& state) {
    WriteCatalogue();
    for (auto _ : state) {
        // Opening and closing are inside the timing because InitMap has to open the file on every
        // load as well.
        GFileRef file;
        OSGetSensorMapFileRef(&file);
        file.OSOpenFStream(std::ios_base::in, false);
        // A new list for each pass, so building the elements and releasing them are both part of
        // the reader's figure.
        GXMLElementList items;
        benchmark::DoNotOptimize(ReadDocument(file.GetStream(), &items));
        file.OSCloseFStream();
    }
    // Items are sensors, not calibrations, in both benchmarks, so their rates can be set side by
    // side.
    state.SetItemsProcessed(state.iterations() * kSensors);
}
BENCHMARK(BM_ReadCatalogueXMLReaderAlone)->Unit(benchmark::kMillisecond);

void BM_InitMap(benchmark::State& state) {
    WriteCatalogue();
    for (auto _ : state) {
        benchmark::DoNotOptimize(InitMap());
        state.PauseTiming(); // emptying the catalogue is not loading it
        // Every ID is different, so a full load leaves one record per sensor. A smaller count
        // means that the time belongs to a partial load.
        if (GetSensorMapRecords().size() != kSensors)
            state.SkipWithError("the catalogue did not load");
        // Each InitMap has to start from an empty catalogue; otherwise later passes would time a
        // reload, and the count above would no longer stand for a single load.
        ClearSensorMap();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSensors);
}
BENCHMARK(BM_InitMap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
