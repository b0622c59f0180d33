// AnimalBehaviour: what the animal properties read of a practice animal
// each frame: its record, the state its behaviour machine is in and the
// behaviour mode it was given. The animal itself lives with the characters
// above this folder and implements it, so the properties never see more of
// it than this.
#pragma once

class AnimalData;

class AnimalBehaviour
{
public:
    virtual const AnimalData& GetRecord() const = 0;
    virtual int GetBehaviourState() const = 0;
    virtual int GetBehaviourMode() const = 0;

protected:
    ~AnimalBehaviour() = default;
};
