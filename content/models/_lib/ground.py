"""Heightfields: a grid of flat-shaded triangles whose colours are painted by a function."""

import numpy as np

from mesh import Mesh


def heightfield(x0, z0, x1, z1, cell, height, paint, keep=None, jitter=0.3, seed=0):
    """Ground over the rectangle, `cell` metres a square, corners nudged by up to `jitter` of a cell.

    `height(x, z)` gives heights for arrays of points; `paint(centres, normals)` gives one colour per triangle;
    `keep(x, z)` (optional) says which cells to build, by their centres.
    """
    rng = np.random.default_rng(seed)
    xs = np.arange(x0, x1 + cell / 2, cell)
    zs = np.arange(z0, z1 + cell / 2, cell)
    gx, gz = np.meshgrid(xs, zs, indexing="ij")
    gx = gx + rng.uniform(-jitter, jitter, gx.shape) * cell
    gz = gz + rng.uniform(-jitter, jitter, gz.shape) * cell
    gy = height(gx, gz)
    grid = np.stack([gx, gy, gz], axis=-1)
    nx, nz = len(xs) - 1, len(zs) - 1
    i, k = np.meshgrid(np.arange(nx), np.arange(nz), indexing="ij")
    i, k = i.ravel(), k.ravel()
    if keep is not None:
        centre_x = (gx[i, k] + gx[i + 1, k + 1]) / 2
        centre_z = (gz[i, k] + gz[i + 1, k + 1]) / 2
        chosen = keep(centre_x, centre_z)
        i, k = i[chosen], k[chosen]
    a, b, c, d = grid[i, k], grid[i + 1, k], grid[i + 1, k + 1], grid[i, k + 1]
    flip = ((i + k) % 2 == 0)[:, None, None]
    # Seen from above (y up, x right, z forward), clockwise: a, d, c then a, c, b.
    first = np.where(flip, np.stack([a, d, c], 1), np.stack([a, d, b], 1))
    second = np.where(flip, np.stack([a, c, b], 1), np.stack([d, c, b], 1))
    corners = np.concatenate([first, second])
    normals = np.cross(corners[:, 1] - corners[:, 0], corners[:, 2] - corners[:, 0])
    normals /= np.linalg.norm(normals, axis=1, keepdims=True)
    colours = paint(corners.mean(axis=1), normals)
    return Mesh().add_faces(corners, colours)


def split(mesh, size, origin=(0.0, 0.0)):
    """The mesh's triangles grouped into square tiles `size` metres wide, by their centres: {(i, j): Mesh}."""
    centres = mesh.positions[mesh.triangles].mean(axis=1)
    keys = np.floor((centres[:, [0, 2]] - origin) / size).astype(int)
    tiles = {}
    for key in {tuple(k) for k in keys}:
        chosen = np.all(keys == key, axis=1)
        tile = Mesh(mesh.material)
        used = np.unique(mesh.triangles[chosen])
        remap = np.full(len(mesh.positions), -1)
        remap[used] = np.arange(len(used))
        tile.positions, tile.normals, tile.colours = mesh.positions[used], mesh.normals[used], mesh.colours[used]
        tile.uvs = mesh.uvs[used]
        tile.triangles = remap[mesh.triangles[chosen]]
        tiles[key] = tile
    return tiles
