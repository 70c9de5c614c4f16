/*
 * Gives each result the text of its enumerator name.
 */
#include "game/Flow/Interfaces/EndGameFlowEndedResult.h"

const char* ToString(EndGameFlowEndedResult result) {
    switch (result) {
        case EndGameFlowEndedResult::Won:
            return "Won";
        case EndGameFlowEndedResult::Lost:
            return "Lost";
        case EndGameFlowEndedResult::Continue:
            return "Continue";
        case EndGameFlowEndedResult::Debug:
            return "Debug";
    }
    // Reached when the integer behind the enum matches no enumerator.
    return "Unknown";
}
