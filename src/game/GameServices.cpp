#include "game/GameServices.h"

GameServices& GameServices::Get() {
    static GameServices services;
    return services;
}
