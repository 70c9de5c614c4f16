/*
 * Reads the physics tuning from JSON text into a settings struct and wraps it in a PhysicConfig,
 * which is built only after both the reads and the range checks have passed. FromFile supplies the
 * text and the path, and FromText does the rest. All steps after the JSON parse share one reader
 * that keeps the error state, so their failures leave through a single exit.
 */
#include "game/Content/PhysicConfigLoader.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/TextFile.h"
#include "game/Content/ContentFailure.h"

namespace {

using Engine::JsonReader;

// Written as a negated comparison so that a NaN fails along with zero and negative values, because
// a comparison with NaN is false. T(0) lets the same check serve floating-point and whole-number
// settings: 0.02 passes, 0 does not.
template <typename T>
void RequirePositive(JsonReader& reader, std::string_view name, T value) {
    if (!(value > T(0)))
        reader.Fail(name, "must be greater than 0");
}

}  // namespace

Engine::Result<PhysicConfig> PhysicConfigLoader::FromText(std::string_view text, std::string_view source) {
    auto document = Engine::ParseJsonDocument(text, source);
    if (!document)
        return RefuseContent<PhysicConfig>(document.Error());
    const JsonReader::Json& root = document.Value();

    JsonReader reader{std::string(source)};
    PhysicConfigSettings s;
    // These names mirror the reads below; a new setting belongs in both places.
    reader.ExpectObject(
        root, "",
        {"fixedTime", "fixedPrecision", "minForce", "maxForce", "dragScale", "maxVelocity", "ballSize",
         "explosionForce", "explosionLifetime", "explosionCurve", "touchedLifeTime", "touchedEffectPrecede",
         "playerDragOvertime", "playerDragOvertimeScale", "playerAngularDragOvertime",
         "maxSimulationDuration", "playerSolverIteration"});
    reader.Read(root, "", "fixedTime", s.fixedTime);
    reader.Read(root, "", "fixedPrecision", s.fixedPrecision);
    reader.Read(root, "", "minForce", s.minForce);
    reader.Read(root, "", "maxForce", s.maxForce);
    reader.Read(root, "", "dragScale", s.dragScale);
    reader.Read(root, "", "maxVelocity", s.maxVelocity);
    reader.Read(root, "", "ballSize", s.ballSize);
    reader.Read(root, "", "explosionForce", s.explosionForce);
    reader.Read(root, "", "explosionLifetime", s.explosionLifetime);
    reader.Read(root, "", "explosionCurve", s.explosionCurve);
    reader.Read(root, "", "touchedLifeTime", s.touchedLifeTime);
    reader.Read(root, "", "touchedEffectPrecede", s.touchedEffectPrecede);
    reader.Read(root, "", "playerDragOvertime", s.playerDragOvertime);
    reader.Read(root, "", "playerDragOvertimeScale", s.playerDragOvertimeScale);
    reader.Read(root, "", "playerAngularDragOvertime", s.playerAngularDragOvertime);
    reader.Read(root, "", "maxSimulationDuration", s.maxSimulationDuration);
    reader.Read(root, "", "playerSolverIteration", s.playerSolverIteration);
    // Each of these sets the length of a step or divides something; the reader keeps the first
    // problem only, so the order of the checks is the order of the report.
    if (reader.Ok()) {
        // The checks look at the settings as they stand after reading, so a default kept for a
        // missing member has to pass them as well.
        RequirePositive(reader, "fixedTime", s.fixedTime);
        RequirePositive(reader, "fixedPrecision", s.fixedPrecision);
        RequirePositive(reader, "explosionLifetime", s.explosionLifetime);
        RequirePositive(reader, "playerSolverIteration", s.playerSolverIteration);
    }
    if (!reader.Ok())
        return RefuseContent<PhysicConfig>(reader.Error());
    return Engine::Result<PhysicConfig>::Success(PhysicConfig(s));
}

// A file that cannot be read is refused here, before any parsing; problems in the text itself are
// logged inside FromText.
Engine::Result<PhysicConfig> PhysicConfigLoader::FromFile(const std::filesystem::path& file) {
    auto text = Engine::ReadTextFile(file);
    if (!text)
        return RefuseContent<PhysicConfig>(text.Error());
    return FromText(text.Value(), file.generic_string());
}
