/*
 * Registers GuestPath with the element factory under the name "GuestPath".
 */
#include "Game/World/GuestPath.h"

static GameElementFactory::Registrar<GuestPath> registerGuestPath("GuestPath");
