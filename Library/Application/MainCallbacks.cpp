/*
 * Registers the game's hooks on construction and withdraws them on destruction, unless another
 * object has taken their place.
 */
#include "Library/Application/MainCallbacks.h"

#include "Library/Application/MainProgram.h"

MainCallbacks::MainCallbacks()
{
    MainProgram::Instance()->SetCallbacks(this);
}

MainCallbacks::~MainCallbacks()
{
    if (MainProgram::Instance()->GetCallbacks() == this)
        MainProgram::Instance()->SetCallbacks(nullptr);
}
