#pragma once
// A textured mesh drawn through a Cairo context: straight into the pixels of its image when it
// composites normally through a clip of whole pixels (the renderer's usual case), else into a
// scratch image of the mesh's area that Cairo then composites with the context's clip and
// operator.

#include <cairo.h>

#include <span>

#include "render/textured_mesh.h"

namespace render {

// `vertices` in the context's device space, their (u, v) in pixels of `texture` (ARGB32).
void paintTexturedMesh(cairo_t* cr, cairo_surface_t* texture, bool smooth, std::span<const MeshVertex> vertices,
                       std::span<const int> indices);

}  // namespace render
