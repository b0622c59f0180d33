// The yard's customers: "NPCs.txt", the NPC manager's constants (customers
// and pedestrians on, six chairs with their triggers and headings, five
// points of interest), and "NPCPaths.txt", the ways they walk: from the
// town end to the practice hub and back, from the hub to each chair and
// back, and to each point of interest and back.
#pragma once

#include <string>

std::string YardNPCs();
std::string YardNPCPaths();
