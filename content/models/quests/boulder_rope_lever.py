"""A rope round Gerald and a log wedged under him as a lever."""

import boulder_props

boulder_props.rope_lever()
