-- The default mesh packer: the position in export coordinates, the surface frame, the texture
-- coordinates and the vertex colour with its alpha.
set_position(in_anchor[1] + in_offset[1], in_anchor[2] + in_offset[2], in_anchor[3] + in_offset[3])
set_normal(in_normal[1], in_normal[2], in_normal[3])
set_binormal(in_binormal[1], in_binormal[2], in_binormal[3])
set_tangent(in_tangent[1], in_tangent[2], in_tangent[3])
set_uv("map1", in_texcoord[1], in_texcoord[2])
set_color("colorSet1", in_vertex_color[1], in_vertex_color[2], in_vertex_color[3], in_vertex_alpha)
