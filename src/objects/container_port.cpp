/*
 * Registers the container with its required child "__id18_" and, on construction, makes that inner
 * box report begin contacts; no reference to the box is kept here.
 */
#include "objects/container_port.h"

#include "content/requirement.h"
#include "objects/placed_parameters.h"
#include "platform/core/class_registry.h"

namespace objects {

namespace {
const platform::RegisterClass<containerPort> registerContainer("containerPort");
const content::RegisterRequirement containerNeeds(
    {.symbol = "containerPort", .instances = {"__id18_"}, .labels = {}, .minimumFrames = 1, .declaredBy = "containerPort"});
}  // namespace

containerPort::containerPort() { configureBodyChild(*this, "__id18_", {{"reportBeginContact", true}}); }

}  // namespace objects
